import QtQuick
import Brimlet
import Brimlet.Kit

// "Applications" over the count and total size of the applications shown, with a small spinner
// while a list already shown is loaded again.
Column {
    id: block

    required property AppsPageModel model
    // The width the block takes unshortened (its implicit width follows the shortened title).
    readonly property real naturalWidth: Math.max(heading.implicitWidth, subtitle.implicitWidth)

    spacing: 3

    Text {
        id: heading
        objectName: "appsTitle"
        text: L10n.tr("Applications", block.model.language)
        font { family: Theme.fontFamily; pixelSize: 22; weight: Font.DemiBold; letterSpacing: -0.4 }
        color: Theme.ink
        elide: Text.ElideRight
        width: Math.min(implicitWidth, block.width)
    }
    Row {
        id: subtitle
        spacing: 6
        Text {
            objectName: "appsSubtitle"
            text: block.model.subtitle
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 12 }
            color: Theme.ink2
        }
        SSpinner {
            objectName: "appsReloading"
            visible: block.model.reloading
            width: 10
            height: 10
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.ink3
        }
    }
}

import QtQuick
import Brimlet
import Brimlet.Kit

// The page's title with the live count and total of the current level, the Rescan button, and
// the breadcrumb below.
Item {
    id: header

    required property AnalyzePageModel model

    implicitHeight: titleRow.height + 10 + crumbs.implicitHeight

    Item {
        id: titleRow
        width: parent.width
        height: Math.max(titles.implicitHeight, rescan.implicitHeight)

        Column {
            id: titles
            anchors { left: parent.left; right: rescan.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 3

            Text {
                width: parent.width
                text: L10n.tr("Storage Atlas", header.model.language)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font { family: Theme.fontFamily; pixelSize: 22; weight: Font.DemiBold; letterSpacing: -0.4 }
                color: Theme.ink
            }
            SRollingText {
                objectName: "analyzeSubtitle"
                width: parent.width
                text: header.model.subtitle
                elide: Text.ElideRight
                font { family: Theme.fontFamily; pixelSize: 12 }
                color: Theme.ink2
            }
        }

        ZestButton {
            id: rescan
            objectName: "analyzeRescan"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            label: header.model.rescanLabel
            symbol: "arrow.counterclockwise"
            size: "medium"
            variant: "primary"
            progress: header.model.rescanProgress
            onAction: header.model.rescan()
        }
    }

    AnalyzeBreadcrumb {
        id: crumbs
        anchors { top: titleRow.bottom; topMargin: 10 }
        width: parent.width
        model: header.model
    }
}

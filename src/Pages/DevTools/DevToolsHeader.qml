import QtQuick
import Brimlet
import Brimlet.Kit

// The page's sticky header: title and subtitle, then Select all, the view switch, Rescan and Clean.
Item {
    id: header

    required property DevToolsPageModel model
    signal cleanRequested()

    implicitHeight: Math.max(titles.implicitHeight, clean.implicitHeight)

    Column {
        id: titles
        anchors { left: parent.left; right: controls.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 3

        Text {
            width: parent.width
            text: L10n.tr("Developer Tools", header.model.language)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font { family: Theme.fontFamily; pixelSize: 24; weight: Font.DemiBold; letterSpacing: -0.4 }
            color: Theme.ink
        }
        Text {
            objectName: "devToolsSubtitle"
            width: parent.width
            text: header.model.headerSubtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font { family: Theme.fontFamily; pixelSize: 12 }
            color: Theme.ink3
        }
    }

    Row {
        id: controls
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        spacing: 12

        DevToolsSelectAllButton {
            anchors.verticalCenter: parent.verticalCenter
            visible: header.model.showsSelectAll
            model: header.model
        }
        DevToolsViewToggle {
            anchors.verticalCenter: parent.verticalCenter
            model: header.model
        }
        ZestButton {
            objectName: "devToolsRescan"
            anchors.verticalCenter: parent.verticalCenter
            label: header.model.rescanLabel
            symbol: "arrow.counterclockwise"
            size: "medium"
            variant: "primary"
            progress: header.model.rescanProgress
            onAction: header.model.rescan()
        }
        ZestButton {
            id: clean
            objectName: "devToolsClean"
            anchors.verticalCenter: parent.verticalCenter
            label: header.model.cleanLabel
            symbol: "trash"
            size: "medium"
            variant: "primary"
            enabled: !header.model.cleanDisabled
            onAction: header.cleanRequested()
        }
    }
}

import QtQuick
import Brimlet
import Brimlet.Kit

// The filter's ecosystem has no project (it had some before a rescan): say so, and offer the way back.
Item {
    id: state

    required property DevToolsPageModel model

    Column {
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 80 }
        spacing: 8

        SymbolImage {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: "folder"
            edge: 24
            weight: Font.Normal
            color: Theme.ink3
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: state.model.filteredEmptyTitle
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
            color: Theme.ink2
        }
        KitControl {
            objectName: "devToolsClearFilter"
            anchors.horizontalCenter: parent.horizontalCenter
            implicitWidth: clear.implicitWidth
            implicitHeight: clear.implicitHeight
            Accessible.name: clear.text
            onTriggered: state.model.clearFilter()
            Text {
                id: clear
                text: L10n.tr("Clear filter", state.model.language)
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 12; weight: Font.DemiBold }
                color: Theme.accent
            }
        }
    }
}

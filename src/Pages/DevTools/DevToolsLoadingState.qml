import QtQuick
import Brimlet
import Brimlet.Kit

// While the first scan runs: placeholders in the shape of the chosen view and what is scanned.
Item {
    id: state

    required property DevToolsPageModel model

    Column {
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 12 }
        spacing: 12

        SkeletonTileGrid {
            objectName: "devToolsLoadingTiles"
            anchors { left: parent.left; right: parent.right; leftMargin: 4; rightMargin: 4 }
            visible: state.model.viewMode === "grid"
            count: 12
            columns: 4
        }
        SkeletonRowList {
            objectName: "devToolsLoadingRows"
            width: parent.width
            visible: state.model.viewMode === "list"
            count: 6
        }
        Item { width: 1; height: 8 - parent.spacing }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(380, parent.width)
            text: L10n.tr("Scanning your code folders (Projects, Code, Developer, Documents…)", state.model.language)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font { family: Theme.fontFamily; pixelSize: 12 }
            color: Theme.ink3
        }
    }
}

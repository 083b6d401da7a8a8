import QtQuick
import Brimlet
import Brimlet.Kit

// No project found: what was scanned, and that Rescan in the header tries again.
Item {
    id: state

    required property DevToolsPageModel model

    Column {
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 100 }
        spacing: 10

        SymbolImage {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: "folder"
            edge: 32
            weight: Font.Normal
            color: Theme.ink3
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: L10n.tr("No projects found", state.model.language)
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 15; weight: Font.DemiBold }
            color: Theme.ink
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(420, parent.width)
            text: L10n.tr("Brimlet scanned every folder in your home directory except Library, Applications and media folders. Try Rescan — if you keep code in Downloads or Desktop, move it into a dedicated code folder first.", state.model.language)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font { family: Theme.fontFamily; pixelSize: 12 }
            color: Theme.ink3
        }
    }
}

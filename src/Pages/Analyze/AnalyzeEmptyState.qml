import QtQuick
import Brimlet
import Brimlet.Kit

// The list pane of a level with nothing to list: the same at the overview and in a folder.
Item {
    id: empty

    required property AnalyzePageModel model

    Column {
        anchors.centerIn: parent
        width: parent.width - 60
        spacing: 6

        SymbolImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 18
            height: 18
            symbol: "folder"
            edge: 18
            weight: Font.DemiBold
            color: Theme.ink3
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.tr("Empty folder", empty.model.language)
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font { family: Theme.fontFamily; pixelSize: 12; weight: Font.DemiBold }
            color: Theme.ink2
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.tr("Nothing to break down here.", empty.model.language)
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font { family: Theme.fontFamily; pixelSize: 11 }
            color: Theme.ink3
        }
    }
}

import QtQuick
import Brimlet
import Brimlet.Kit

// Nothing to show: the film icon, a title and a line of advice, 100 pt below the top.
Column {
    id: empty

    required property string title
    required property string subtitle

    topPadding: 100
    spacing: 8

    // The icon keeps 6 pt more below it than the texts between them.
    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: icon.implicitWidth
        height: icon.implicitHeight + 6
        SymbolImage {
            id: icon
            symbol: "film"
            edge: 32
            color: Theme.ink3
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: empty.title
        textFormat: Text.PlainText
        font { family: Theme.fontFamily; pixelSize: 15; weight: Font.DemiBold }
        color: Theme.ink
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(360, implicitWidth, empty.width)
        text: empty.subtitle
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        font { family: Theme.fontFamily; pixelSize: 12 }
        color: Theme.ink3
    }
}

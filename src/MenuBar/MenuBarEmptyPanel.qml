import QtQuick
import Brimlet.Kit

// A resting state of the cleanup section: a symbol, a title and a line under it.
Rectangle {
    id: empty

    required property string title
    required property string subtitle
    required property string symbol
    required property color tone

    radius: 12
    color: Theme.surface

    Column {
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 14 }
        spacing: 8

        SymbolImage {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: empty.symbol
            edge: 28
            weight: Font.Medium
            color: empty.tone
        }
        Item { width: 1; height: 4 }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: empty.title
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
            color: Theme.ink
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: empty.subtitle
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 11 }
            color: Theme.ink3
        }
    }
}

import QtQuick
import Brimlet.Kit

// One bullet of the disk access explainer: a tinted symbol beside a title and a wrapping body.
Row {
    id: bullet

    property string symbol
    property color tint
    property string title
    property string body

    width: parent ? parent.width : 0
    spacing: 12

    Item {
        width: 20
        height: 16
        SymbolImage {
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 1 }
            symbol: bullet.symbol
            edge: 15
            weight: Font.DemiBold
            color: bullet.tint
        }
    }
    Column {
        width: bullet.width - 32
        spacing: 2
        Text {
            width: parent.width
            text: bullet.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
            color: Theme.ink
        }
        Text {
            width: parent.width
            text: bullet.body
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font { family: Theme.fontFamily; pixelSize: 12 }
            color: Theme.ink3
        }
    }
}

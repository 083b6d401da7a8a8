import QtQuick
import Brimlet.Kit

// A note under the assistant's cards: a small symbol and a wrapping text.
Row {
    id: note

    property string symbol
    property string text

    width: parent ? parent.width : 0
    spacing: 10

    Item {
        width: 14
        height: 16
        SymbolImage {
            anchors.centerIn: parent
            symbol: note.symbol
            edge: 12
            color: Theme.ink3
        }
    }
    Text {
        width: note.width - 24
        text: note.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font { family: Theme.fontFamily; pixelSize: 12 }
        color: Theme.ink3
    }
}

import QtQuick
import Brimlet.Kit

// The heading of the overview's cards: a title over a subtitle.
Column {
    id: heading

    required property string title
    required property string subtitle

    spacing: 2

    Text {
        text: heading.title
        textFormat: Text.PlainText
        font { family: Theme.fontFamily; pixelSize: 14; weight: Font.DemiBold }
        color: Theme.ink
    }
    Text {
        text: heading.subtitle
        textFormat: Text.PlainText
        font { family: Theme.fontFamily; pixelSize: 13 }
        color: Theme.ink3
    }
}

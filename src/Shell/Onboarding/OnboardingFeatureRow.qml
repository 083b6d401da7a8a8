import QtQuick
import Brimlet
import Brimlet.Kit

// One tool: its icon in a 30-wide frame, then its name over a line of detail.
Row {
    id: row

    required property string symbol
    required property string title
    required property string detail

    topPadding: 12
    bottomPadding: 12
    spacing: 14

    Item {
        width: 30
        height: texts.height
        SymbolImage {
            anchors.centerIn: parent
            symbol: row.symbol
            edge: 18
            weight: Font.DemiBold
            color: Theme.accent
        }
    }
    Column {
        id: texts
        width: row.width - 30 - row.spacing
        spacing: 2
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: row.title
            textFormat: Text.PlainText
            color: Theme.ink
            font { family: Theme.fontFamily; pixelSize: 14; weight: Font.DemiBold }
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: row.detail
            textFormat: Text.PlainText
            color: Theme.ink2
            // 12.5 px: pixel sizes are whole numbers, point sizes are not (96 dpi logical).
            font { family: Theme.fontFamily; pointSize: 9.375 }
        }
    }
}

import QtQuick
import Brimlet
import Brimlet.Kit

// One history entry: its icon on a tile tinted by the kind of entry, its title and subtitle (as
// they were stored: shown as plain text), the bytes it freed and when it happened.
Item {
    id: row

    required property string title
    required property string subtitle
    required property string symbol
    required property int slot
    required property string freedText
    required property string timeText
    required property bool divided
    required property OverviewPageModel overview

    readonly property color tint: Theme.charts[((slot % 5) + 5) % 5]

    implicitHeight: Math.max(tile.height, texts.implicitHeight) + 20

    TintedTile {
        id: tile
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        color: row.tint
        cornerRadius: 8

        SymbolImage {
            anchors.centerIn: parent
            width: 16
            height: 16
            symbol: row.symbol
            edge: 14
            weight: Font.DemiBold
            color: row.tint
        }
    }

    Column {
        id: texts
        anchors { left: tile.right; leftMargin: 12; right: figures.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 1

        Text {
            width: parent.width
            text: row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
            color: Theme.ink
        }
        Text {
            width: parent.width
            text: row.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font { family: Theme.fontFamily; pixelSize: 13 }
            color: Theme.ink3
        }
    }

    Row {
        id: figures
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        spacing: 12

        Text {
            visible: row.freedText !== ""
            text: row.freedText
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 12; weight: Font.DemiBold }
            color: Theme.green
        }
        Text {
            text: row.timeText
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 13 }
            color: Theme.ink3
        }
    }

    SDivider {
        visible: row.divided
        anchors { left: parent.left; leftMargin: 46; right: parent.right; bottom: parent.bottom }
    }
}

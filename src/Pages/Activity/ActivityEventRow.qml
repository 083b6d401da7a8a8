import QtQuick
import Brimlet
import Brimlet.Kit

// One history entry: its icon on a tile in the tone of its kind, title and subtitle, the bytes it
// freed and when. Highlighted while the pointer is over it; it has no action.
Item {
    id: row

    required property string eventId
    required property string title
    required property string subtitle
    required property string symbol
    required property string tone
    required property string freedText
    required property string timeText
    required property bool divided
    required property ActivityPageModel activity

    readonly property color toneColor: Theme[row.tone]

    implicitHeight: content.implicitHeight + 24 + (divided ? 1 : 0)

    Rectangle {
        objectName: "eventHighlight"
        width: parent.width
        height: content.implicitHeight + 24
        radius: 10
        color: row.activity.hoveringId === row.eventId ? Theme.hover : "transparent"
    }

    MouseArea {
        width: parent.width
        height: content.implicitHeight + 24
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        onEntered: row.activity.hoverEntered(row.eventId)
        onExited: row.activity.hoverLeft(row.eventId)
    }

    Item {
        id: content
        x: 10
        y: 12
        width: parent.width - 20
        implicitHeight: Math.max(38, texts.implicitHeight, time.implicitHeight)

        TintedTile {
            id: tile
            anchors.verticalCenter: parent.verticalCenter
            width: 38
            height: 38
            color: row.toneColor
            cornerRadius: 10

            SymbolImage {
                anchors.centerIn: parent
                symbol: row.symbol
                edge: 15
                weight: Font.DemiBold
                color: row.toneColor
            }
        }
        Column {
            id: texts
            anchors { left: tile.right; leftMargin: 14; right: freed.visible ? freed.left : time.left; rightMargin: 14; verticalCenter: parent.verticalCenter }
            spacing: 2

            Text {
                width: parent.width
                text: row.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font { family: Theme.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                color: Theme.ink
            }
            Text {
                width: parent.width
                text: row.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font { family: Theme.fontFamily; pointSize: 9.375 }  // 12.5 px in points (96 dpi logical)
                color: Theme.ink3
            }
        }
        Rectangle {
            id: freed
            objectName: "eventFreed"
            anchors { right: time.left; rightMargin: 14; verticalCenter: parent.verticalCenter }
            visible: row.freedText !== ""
            width: freedLabel.implicitWidth + 18
            height: freedLabel.implicitHeight + 8
            radius: height / 2
            color: Qt.alpha(Theme.green, 0.13)

            Text {
                id: freedLabel
                anchors.centerIn: parent
                text: row.freedText
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 12; weight: Font.DemiBold }
                color: Theme.green
            }
        }
        Text {
            id: time
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: 60
            horizontalAlignment: Text.AlignRight
            text: row.timeText
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pointSize: 9.375 }  // 12.5 px in points (96 dpi logical)
            color: Theme.ink3
        }
    }

    SDivider {
        objectName: "eventDivider"
        visible: row.divided
        anchors.bottom: parent.bottom
        x: 60
        width: parent.width - 60
    }
}

import QtQuick
import Brimlet.Kit

// A plain footer button: a symbol and a title, on a rounded highlight while the pointer is over it.
KitControl {
    id: button

    required property string title
    required property string symbol
    required property color tone

    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 12
    Accessible.name: title

    Rectangle {
        anchors.fill: parent
        radius: 7
        color: button.hovered ? Theme.hover : "transparent"
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            symbol: button.symbol
            edge: 11
            weight: Font.DemiBold
            color: button.tone
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.title
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 12; weight: Font.Medium }
            color: button.tone
        }
    }
}

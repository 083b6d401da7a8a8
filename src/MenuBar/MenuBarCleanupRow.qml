import QtQuick
import Brimlet
import Brimlet.Kit

// One item the panel can clean: a click anywhere on the row ticks or unticks it.
KitControl {
    id: row

    required property MenuBarModel panel
    required property string itemId
    required property string label
    required property string subtitle
    required property string sizeText
    required property string symbol
    required property bool selected

    implicitHeight: Math.max(22, texts.implicitHeight) + 16
    Accessible.role: Accessible.CheckBox
    Accessible.name: label
    Accessible.description: sizeText
    Accessible.checkable: true
    Accessible.checked: selected
    onTriggered: row.panel.toggle(row.itemId)

    Rectangle {
        anchors.fill: parent
        color: row.hovered ? Theme.hover : "transparent"
    }
    Rectangle {
        id: box
        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
        width: 16
        height: 16
        radius: 5
        color: "transparent"
        border { width: 1.5; color: row.selected ? Theme.accent : Theme.hairline }

        Rectangle {
            anchors.centerIn: parent
            visible: row.selected
            width: 12
            height: 12
            radius: 4
            color: Theme.accent

            SymbolImage {
                anchors.centerIn: parent
                symbol: "checkmark"
                edge: 8
                weight: Font.Black
                color: Theme.onAccent
            }
        }
    }
    Rectangle {
        id: tile
        anchors { left: box.right; leftMargin: 10; verticalCenter: parent.verticalCenter }
        width: 22
        height: 22
        radius: 6
        color: Theme.accentSoft

        SymbolImage {
            anchors.centerIn: parent
            symbol: row.symbol
            edge: 11
            weight: Font.DemiBold
            color: Theme.accent
        }
    }
    Column {
        id: texts
        anchors { left: tile.right; leftMargin: 10; right: size.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
        spacing: 1

        Text {
            width: parent.width
            text: row.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font { family: Theme.fontFamily; pixelSize: 12; weight: Font.Medium }
            color: Theme.ink
        }
        Text {
            width: parent.width
            text: row.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            maximumLineCount: 1
            font { family: Theme.fontFamily; pixelSize: 10 }
            color: Theme.ink3
        }
    }
    Text {
        id: size
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        text: row.sizeText
        textFormat: Text.PlainText
        font { family: Theme.fontFamily; pixelSize: 11; weight: Font.DemiBold }
        color: Theme.ink2
    }
}

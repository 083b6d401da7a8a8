import QtQuick
import Brimlet
import Brimlet.Kit

// One item of the file inspector: its checkbox, symbol, name and folder, and the reveal button.
// A trashed item stays listed, struck through, and can no longer be ticked.
Item {
    id: row

    required property string path
    required property string name
    required property string symbol
    required property string sizeText
    required property string folder
    required property bool trashed
    required property bool selected
    required property bool last
    required property ChatInspectorModel inspector
    required property ChatPageModel chat

    implicitHeight: 46

    MouseArea {
        anchors.fill: parent
        enabled: !row.trashed
        onClicked: row.inspector.toggle(row.path)
    }
    SymbolImage {
        id: check
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        symbol: row.trashed ? "checkmark.circle.fill" : row.selected ? "checkmark.square.fill" : "square"
        edge: 13; weight: Font.DemiBold
        color: row.selected && !row.trashed ? Theme.accent : Theme.ink3
    }
    SymbolImage {
        id: kindIcon
        x: 44
        anchors.verticalCenter: parent.verticalCenter
        symbol: row.symbol
        edge: 12; weight: Font.DemiBold
        color: row.trashed ? Theme.ink3 : Theme.ink2
    }
    Column {
        anchors { left: kindIcon.right; leftMargin: 10; right: reveal.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
        spacing: 1
        Text {
            font.family: Theme.fontFamily
            width: parent.width
            text: row.name
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.DemiBold
            font.strikeout: row.trashed
            color: row.trashed ? Theme.ink3 : Theme.ink
            elide: Text.ElideMiddle
        }
        Row {
            width: parent.width
            spacing: 6
            Text {
                visible: row.sizeText.length > 0
                text: row.sizeText
                font { family: Theme.monoFontFamily; pixelSize: 10 }
                color: Theme.ink3
            }
            Text {
                width: parent.width - x
                text: row.trashed ? L10n.tr("Trashed", row.chat.language) : row.folder
                textFormat: Text.PlainText
                font.family: row.trashed ? Theme.fontFamily : Theme.monoFontFamily
                font.pixelSize: 10
                font.weight: row.trashed ? Font.DemiBold : Font.Normal
                color: row.trashed ? Theme.ink3 : Qt.alpha(Theme.ink3, 0.7)
                elide: Text.ElideLeft
            }
        }
    }
    Rectangle {
        id: reveal
        anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
        width: 22; height: 22; radius: 11
        visible: !row.trashed
        color: Qt.alpha(Theme.surface, 0.6)
        Accessible.role: Accessible.Button
        Accessible.name: L10n.tr("Show in File Manager", row.chat.language)
        SymbolImage { anchors.centerIn: parent; symbol: "arrow.up.forward.app"; edge: 10; weight: Font.Bold; color: Theme.ink3 }
        MouseArea { anchors.fill: parent; onClicked: row.chat.reveal(row.path) }
    }
    Rectangle {
        visible: !row.last
        anchors { left: parent.left; leftMargin: 44; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Qt.alpha(Theme.hairline, 0.3)
    }
}

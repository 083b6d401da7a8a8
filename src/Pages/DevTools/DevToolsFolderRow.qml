import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// One regenerable folder of an open card: a click anywhere or on its checkbox selects or
// deselects it; its menu shows it or copies its path or size.
KitControl {
    id: row

    required property DevToolsPageModel devTools
    required property string folderId
    required property string name
    required property string path
    required property string symbol
    required property string itemsText
    required property string sizeText
    required property bool selected
    required property bool last
    required property string accessibleName
    required property string accessibleValue

    implicitHeight: Math.max(texts.implicitHeight, 22) + 20 + (last ? 0 : 1)
    Accessible.name: accessibleName
    Accessible.description: accessibleValue
    onTriggered: devTools.toggle(folderId)

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: menu.popup()
    }

    Item {
        anchors { left: parent.left; leftMargin: 14 + 32; right: parent.right; rightMargin: 14; top: parent.top; bottom: divider.top }

        SymbolImage {
            id: glyph
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            width: 22
            symbol: row.symbol
            edge: 13
            weight: Font.DemiBold
            color: Theme.ink3
        }
        Column {
            id: texts
            anchors { left: glyph.right; leftMargin: 12; right: size.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 1
            Text {
                width: parent.width
                text: row.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font { family: Theme.monoFontFamily; pixelSize: 12; weight: Font.DemiBold }
                color: Theme.ink
            }
            Text {
                width: parent.width
                text: row.itemsText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font { family: Theme.fontFamily; pixelSize: 11 }
                color: Theme.ink3
            }
        }
        Text {
            id: size
            anchors { right: box.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            text: row.sizeText
            textFormat: Text.PlainText
            font { family: Theme.roundedFontFamily; pixelSize: 12; weight: Font.DemiBold }
            color: Theme.ink2
        }
        SCheckbox {
            id: box
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            checked: row.selected
            onAction: row.devTools.toggle(row.folderId)
        }
    }
    SDivider {
        id: divider
        anchors { left: parent.left; leftMargin: 46; right: parent.right; bottom: parent.bottom }
        height: row.last ? 0 : 1
        visible: !row.last
    }

    Menu {
        id: menu
        MenuItem {
            text: L10n.tr("Show in File Manager", row.devTools.language)
            onTriggered: row.devTools.reveal(row.path)
        }
        MenuSeparator {}
        MenuItem {
            text: L10n.tr("Copy Path", row.devTools.language)
            onTriggered: row.devTools.copyPath(row.path)
        }
        MenuItem {
            text: L10n.tr("Copy Size", row.devTools.language)
            onTriggered: row.devTools.copySize(row.sizeText)
        }
    }
}

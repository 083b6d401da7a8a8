import QtQuick
import Brimlet
import Brimlet.Kit

// One category: its tri-state box, icon tile, label, count and size. A click on the box selects
// or clears the category; a click anywhere else focuses it.
Item {
    id: row

    required property CleanupPageModel cleanup
    required property string categoryId
    required property string label
    required property string symbol
    required property string countText
    required property string sizeText
    // "none", "some" or "all"
    required property string selection
    required property bool focused
    required property string accessibleName

    implicitHeight: content.implicitHeight + 20
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: row.cleanup.focusCategory(row.categoryId)

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: row.focused ? Theme.surface2 : area.containsMouse ? Qt.alpha(Theme.surface2, 0.5) : "transparent"
        border { width: 1; color: row.focused ? Theme.hairline : "transparent" }
    }

    // Below the row's parts, so the box keeps its own clicks.
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: row.cleanup.focusCategory(row.categoryId)
    }

    Item {
        id: content
        anchors { fill: parent; leftMargin: 12; rightMargin: 12; topMargin: 10; bottomMargin: 10 }
        implicitHeight: Math.max(tile.height, texts.implicitHeight)

        CleanupCategoryCheckbox {
            id: box
            anchors.verticalCenter: parent.verticalCenter
            selection: row.selection
            onAction: row.cleanup.toggleCategory(row.categoryId)
        }
        TintedTile {
            id: tile
            anchors { left: box.right; leftMargin: 11; verticalCenter: parent.verticalCenter }
            width: 32
            height: 32
            color: Theme.accent
            cornerRadius: 9

            SymbolImage {
                anchors.centerIn: parent
                symbol: row.symbol
                edge: 14
                weight: Font.DemiBold
                color: Theme.accent
            }
        }
        Column {
            id: texts
            anchors { left: tile.right; leftMargin: 11; right: sizeLabel.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
            spacing: 2

            Text {
                width: parent.width
                text: row.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
                color: Theme.ink
            }
            Text {
                width: parent.width
                text: row.countText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font { family: Theme.fontFamily; pixelSize: 11 }
                color: Theme.ink3
            }
        }
        Text {
            id: sizeLabel
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            text: row.sizeText
            textFormat: Text.PlainText
            font { family: Theme.roundedFontFamily; pixelSize: 13; weight: Font.DemiBold }
            color: Theme.ink2
        }
    }
}

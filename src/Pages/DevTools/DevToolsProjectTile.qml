import QtQuick
import Brimlet
import Brimlet.Kit

// A compact project tile: a click anywhere selects or deselects all of the project's folders.
KitControl {
    id: tile

    required property DevToolsPageModel devTools
    required property string projectId
    required property string name
    required property string displayPath
    required property string path
    required property string glyph
    required property string sizeText
    required property string detailText
    required property bool checked
    required property real checkOpacity

    Accessible.name: name
    onTriggered: devTools.toggleAll(projectId)

    GamePanel {
        anchors.fill: parent
        cornerRadius: 14
        glow: true
    }
    // Right-click opens the project menu; the left button stays with the tile.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: menu.popup()
    }

    Item {
        anchors { fill: parent; margins: 14 }

        SymbolImage {
            anchors { left: parent.left; verticalCenter: box.verticalCenter }
            symbol: tile.glyph
            edge: 20
            weight: Font.Medium
            color: Theme.ink
        }
        SCheckbox {
            id: box
            anchors { right: parent.right; top: parent.top; topMargin: 2 }
            checked: tile.checked
            opacity: tile.checkOpacity
            onAction: tile.devTools.toggleAll(tile.projectId)
        }
        Column {
            anchors { left: parent.left; right: parent.right; top: box.bottom; topMargin: 12 }
            spacing: 3

            Text {
                width: parent.width
                text: tile.name
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                maximumLineCount: 1
                font { family: Theme.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                color: Theme.ink
            }
            Text {
                width: parent.width
                text: tile.displayPath
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                maximumLineCount: 1
                font { family: Theme.fontFamily; pixelSize: 11 }
                color: Theme.ink3
            }
        }
        Text {
            id: size
            anchors { left: parent.left; bottom: parent.bottom }
            text: tile.sizeText
            textFormat: Text.PlainText
            font { family: Theme.roundedFontFamily; pixelSize: 16; weight: Font.Bold }
            color: Theme.ink
        }
        Text {
            anchors { right: parent.right; left: size.right; leftMargin: 8; baseline: size.baseline }
            horizontalAlignment: Text.AlignRight
            text: tile.detailText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font { family: Theme.fontFamily; pixelSize: 10 }
            color: Theme.ink3
        }
    }

    DevToolsProjectMenu {
        id: menu
        devTools: tile.devTools
        projectId: tile.projectId
        path: tile.path
        sizeText: tile.sizeText
    }
}

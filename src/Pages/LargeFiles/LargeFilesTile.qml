import QtQuick
import Brimlet
import Brimlet.Kit

// One file in the grid: its glyph, name and size (and the AI model tag), the checkbox while
// anything is selected or the tile is pointed at, reveal and trash buttons under the pointer, and
// a spinner while its own move runs. Clicks select as a file manager does; the secondary click
// opens the file's menu.
Item {
    id: tile

    required property LargeFilesPageModel largeFiles
    required property string fileId
    required property string name
    required property string sizeText
    required property string symbol
    required property string extensionText
    required property bool accentTint
    required property bool aiModel
    required property bool selected
    required property string accessibleName
    required property string accessibleValue

    readonly property bool hovered: largeFiles.hoveredId === fileId
    readonly property bool pending: largeFiles.pendingId === fileId

    implicitWidth: 120
    implicitHeight: content.implicitHeight + 16
    Accessible.role: Accessible.ListItem
    Accessible.name: accessibleName
    Accessible.description: accessibleValue
    Accessible.selectable: true
    Accessible.selected: selected

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: tile.selected ? Theme.accentSoft : tile.hovered ? Theme.hover : "transparent"
        border { width: tile.selected ? 1.5 : 0; color: Theme.accent }
        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.OutCubic } }
        Behavior on border.width { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
    }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onEntered: tile.largeFiles.hover(tile.fileId)
        onExited: tile.largeFiles.unhover(tile.fileId)
        onClicked: (mouse) => {
            if (mouse.button === Qt.RightButton)
                tile.largeFiles.openMenu(tile.fileId)
            else
                tile.largeFiles.click(tile.fileId, mouse.modifiers)
        }
    }

    Column {
        id: content
        anchors { top: parent.top; topMargin: 8; left: parent.left; right: parent.right; leftMargin: 6; rightMargin: 6 }
        spacing: 5

        LargeFileGlyph {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 58
            height: 58
            symbol: tile.symbol
            extensionText: tile.extensionText
            accentTint: tile.accentTint
        }
        Column {
            x: 4
            width: parent.width - 8
            spacing: 1

            Text {
                width: parent.width
                text: tile.name
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
                font { family: Theme.fontFamily; pixelSize: 12; weight: Font.Medium }
                color: Theme.ink
            }
            Text {
                width: parent.width
                text: tile.sizeText
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font { family: Theme.roundedFontFamily; pixelSize: 11; weight: Font.Medium }
                color: Theme.ink3
            }
            Text {
                visible: tile.aiModel
                width: parent.width
                topPadding: 1
                text: L10n.tr("AI model", tile.largeFiles.language).toUpperCase()
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font { family: Theme.fontFamily; pixelSize: 9; weight: Font.DemiBold; letterSpacing: 0.4 }
                color: Theme.accent
            }
        }
    }

    SCheckbox {
        anchors { left: parent.left; top: parent.top; margins: 7 }
        checked: tile.selected
        opacity: tile.hovered || tile.selected || tile.largeFiles.hasSelection ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        onAction: tile.largeFiles.toggle(tile.fileId)
    }

    SSpinner {
        anchors { right: parent.right; top: parent.top; margins: 6 }
        visible: tile.pending
        width: 16
        height: 16
    }
    Row {
        anchors { right: parent.right; top: parent.top; margins: 6 }
        spacing: 4
        opacity: tile.hovered && !tile.pending ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }

        LargeFilesIconButton {
            symbol: "eye"
            tint: Theme.ink
            onAction: tile.largeFiles.reveal(tile.fileId)
        }
        LargeFilesIconButton {
            visible: !tile.aiModel
            symbol: "trash"
            tint: Theme.rose
            onAction: tile.largeFiles.ask(tile.largeFiles.requestFile(tile.fileId))
        }
    }
}

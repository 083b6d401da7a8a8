import QtQuick
import Brimlet
import Brimlet.Kit

// One application as a tile: its icon, name, size and last use. Selected it sits on a filled
// card, focused by the keyboard it gets an accent ring; while it is being uninstalled a spinner
// covers its icon.
Item {
    id: tile

    required property string appId
    required property int index
    required property string name
    required property string path
    required property string tone
    required property string tileSizeText
    required property string usedText
    required property string accessibleName
    required property AppsPageModel apps
    // The keyboard focus shows only while the grid holds the keyboard.
    readonly property bool focusShown: GridView.view !== null && GridView.view.activeFocus && tile.apps.focusedIndex === tile.index

    readonly property bool selected: tile.apps.selectedId === tile.appId
    readonly property bool hovered: tile.apps.hoveredId === tile.appId
    readonly property bool uninstalling: tile.apps.uninstallingId === tile.appId

    height: stack.implicitHeight + 16

    Accessible.role: Accessible.Button
    Accessible.name: tile.accessibleName

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: tile.selected ? Theme.surface2 : tile.focusShown ? Theme.hover : "transparent"
        border { width: tile.focusShown ? 2 : 0; color: Theme.accent }
        Behavior on border.width { NumberAnimation { duration: 180; easing.type: Easing.OutBack } }
    }

    Column {
        id: stack
        anchors { top: parent.top; topMargin: 8; left: parent.left; right: parent.right; leftMargin: 6; rightMargin: 6 }
        spacing: 6

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56
            height: 56
            SoftShadow {
                property real spread: tile.hovered ? 10 : 5
                anchors { fill: parent; margins: -spread; topMargin: 3 - spread; bottomMargin: -3 - spread }
                blurRadius: spread
                cornerRadius: 14
                color: Qt.rgba(0, 0, 0, tile.hovered ? 0.28 : 0.14)
                Behavior on spread { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
            }
            AppIconView {
                path: tile.path
                name: tile.name
                tone: tile.tone
                edge: 56
            }
            Rectangle {
                objectName: "tileUninstalling"
                anchors.fill: parent
                visible: tile.uninstalling
                radius: 14
                color: Qt.rgba(0, 0, 0, 0.5)
                SSpinner {
                    objectName: "tileUninstallingSpinner"
                    anchors.centerIn: parent
                    width: 16
                    height: 16
                    color: "white"
                }
            }
        }
        Column {
            width: parent.width
            spacing: 1
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: tile.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font { family: Theme.fontFamily; pixelSize: 12; weight: Font.DemiBold }
                color: Theme.ink
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: tile.tileSizeText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font { family: Theme.fontFamily; pixelSize: 10; weight: Font.Medium }
                color: Theme.ink2
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: tile.usedText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font { family: Theme.fontFamily; pixelSize: 9 }
                color: Theme.ink3
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onEntered: tile.apps.hoverEntered(tile.appId, tile.index)
        onExited: tile.apps.hoverLeft(tile.appId)
        onClicked: (mouse) => {
            if (mouse.button === Qt.RightButton)
                menu.popup()
            else
                tile.apps.clickTile(tile.appId, tile.index)
        }
    }

    AppsItemMenu {
        id: menu
        appId: tile.appId
        apps: tile.apps
    }
}

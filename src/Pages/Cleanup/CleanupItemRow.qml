import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// One item of the focused category: a click anywhere ticks or unticks it; the context menu
// reveals it, copies its path or protects its location for good.
Item {
    id: row

    required property CleanupPageModel cleanup
    required property string path
    required property string name
    required property string displayPath
    required property string sizeText
    required property bool selected
    required property string accessibleName
    required property string accessibleValue

    implicitHeight: Math.max(box.height, texts.implicitHeight) + 16
    Accessible.role: Accessible.CheckBox
    Accessible.name: accessibleName
    Accessible.description: accessibleValue
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: row.cleanup.toggleItem(row.path)

    // Made on the first right click: a menu in every row would cost more than the row itself.
    property SMenu menu: null

    function openMenu() {
        if (!row.menu)
            row.menu = menuComponent.createObject(row) as SMenu
        row.menu.popup()
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: Qt.PointingHandCursor
        onClicked: (mouse) => {
            if (mouse.button === Qt.RightButton)
                row.openMenu()
            else
                row.cleanup.toggleItem(row.path)
        }
    }

    // Half the hover tint: the token's own alpha is scaled, never replaced.
    Rectangle {
        objectName: "hoverBand"
        anchors.fill: parent
        color: area.containsMouse ? Qt.rgba(Theme.hover.r, Theme.hover.g, Theme.hover.b, Theme.hover.a * 0.5) : "transparent"
    }

    SCheckbox {
        id: box
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        checked: row.selected
        onAction: row.cleanup.toggleItem(row.path)
    }
    Column {
        id: texts
        anchors { left: box.right; leftMargin: 11; right: sizeLabel.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 2

        Text {
            width: parent.width
            text: row.name
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            maximumLineCount: 1
            font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
            color: Theme.ink
        }
        Text {
            width: parent.width
            text: row.displayPath
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            maximumLineCount: 1
            font { family: Theme.fontFamily; pixelSize: 11 }
            color: Theme.ink3
        }
    }
    Text {
        id: sizeLabel
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        text: row.sizeText
        textFormat: Text.PlainText
        font { family: Theme.roundedFontFamily; pixelSize: 12; weight: Font.DemiBold }
        color: Theme.ink2
    }
    SDivider {
        anchors { left: parent.left; leftMargin: 46; right: parent.right; bottom: parent.bottom }
    }

    Component {
        id: menuComponent

        // A component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
        // qmllint disable unqualified
        SMenu {
            objectName: "itemMenu"
            SMenuItem {
                symbol: "folder"
                text: L10n.tr("Show in File Manager", row.cleanup.language)
                onTriggered: row.cleanup.reveal(row.path)
            }
            SMenuItem {
                symbol: "doc.on.doc"
                text: L10n.tr("Copy path", row.cleanup.language)
                onTriggered: row.cleanup.copyPath(row.path)
            }
            MenuSeparator {
                contentItem: Rectangle { implicitHeight: 1; color: Theme.hairline }
            }
            SMenuItem {
                symbol: "checkmark.shield"
                text: L10n.tr("Always protect this location", row.cleanup.language)
                onTriggered: row.cleanup.protectLocation(row.path)
            }
        }
        // qmllint enable unqualified
    }
}

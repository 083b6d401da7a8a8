import QtQuick
import Brimlet
import Brimlet.Kit

// The panel at the trailing edge that lists the files a reply names, with a checkbox each; the
// selection goes to the page, which asks before anything is moved.
Rectangle {
    id: panel

    required property ChatInspectorModel inspector
    required property ChatPageModel chat

    signal closeRequested()
    signal trashRequested()

    color: Qt.alpha(Theme.canvas, 0.97)

    Rectangle { width: 1; height: parent.height; color: Theme.hairline }

    component Divider: Rectangle { width: parent.width; height: 1; color: Qt.alpha(Theme.hairline, 0.5) }

    Column {
        id: top
        width: parent.width

        Item {
            width: parent.width
            height: 50
            Row {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                Text { font.family: Theme.fontFamily; text: L10n.tr("Files", panel.chat.language); font.pixelSize: 15; font.weight: Font.DemiBold; font.letterSpacing: -0.2; color: Theme.ink }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: panel.inspector.headerText
                    font { family: Theme.monoFontFamily; pixelSize: 11 }
                    color: Theme.ink3
                }
            }
            Rectangle {
                objectName: "inspectorClose"
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                width: 26; height: 26; radius: 13
                color: Qt.alpha(Theme.surface, 0.5)
                Accessible.role: Accessible.Button
                Accessible.name: L10n.tr("Close", panel.chat.language)
                SymbolImage { anchors.centerIn: parent; symbol: "xmark"; edge: 11; weight: Font.Bold; color: Theme.ink3 }
                MouseArea { anchors.fill: parent; onClicked: panel.closeRequested() }
            }
        }
        Divider {}
        Item {
            width: parent.width
            height: 36
            Row {
                id: selectAll
                objectName: "inspectorSelectAll"
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                SymbolImage {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: panel.inspector.allSelected ? "checkmark.square.fill" : "square"
                    edge: 11; weight: Font.DemiBold
                    color: panel.inspector.allSelected ? Theme.accent : Theme.ink3
                }
                Text {
                    font.family: Theme.fontFamily
                    text: panel.inspector.allSelected ? L10n.tr("Deselect all", panel.chat.language) : L10n.tr("Select all", panel.chat.language)
                    font.pixelSize: 11; font.weight: Font.DemiBold
                    color: Theme.ink2
                }
            }
            MouseArea { anchors.fill: selectAll; onClicked: panel.inspector.toggleAll() }
            Text {
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                text: panel.inspector.summaryText
                font { family: Theme.monoFontFamily; pixelSize: 11 }
                color: Theme.ink3
            }
        }
        Divider {}
    }

    ListView {
        anchors { top: top.bottom; bottom: bottomBar.top; left: parent.left; right: parent.right }
        topMargin: 4; bottomMargin: 4
        clip: true
        model: panel.inspector.rows
        // qmllint disable unqualified
        // (A delegate reaches ids of its file; Qt 6.4's qmllint cannot follow it there.)
        delegate: ChatInspectorRow {
            width: ListView.view.width
            inspector: panel.inspector
            chat: panel.chat
        }
        // qmllint enable unqualified
    }

    Item {
        id: bottomBar
        anchors.bottom: parent.bottom
        width: parent.width
        height: 58
        Rectangle {
            objectName: "inspectorTrash"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            implicitWidth: label.implicitWidth + 28
            implicitHeight: label.implicitHeight + 16
            radius: height / 2
            color: Theme.ink
            opacity: panel.inspector.hasSelection ? 1 : 0.4
            Accessible.role: Accessible.Button
            Accessible.name: trashText.text
            Row {
                id: label
                anchors.centerIn: parent
                spacing: 6
                SymbolImage { anchors.verticalCenter: parent.verticalCenter; symbol: "trash"; edge: 11; weight: Font.DemiBold; color: Theme.canvas }
                Text { id: trashText; font.family: Theme.fontFamily; text: L10n.tr("Move to Trash", panel.chat.language); font.pixelSize: 12; font.weight: Font.DemiBold; color: Theme.canvas }
            }
            MouseArea { anchors.fill: parent; enabled: panel.inspector.hasSelection; onClicked: panel.trashRequested() }
        }
    }
}

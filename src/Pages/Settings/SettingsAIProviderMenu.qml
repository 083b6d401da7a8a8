import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// The provider menu: the selected provider's name on a capsule; a click lists the twenty
// providers, each with its mark ("· key set", "· local") read as the list opens.
KitControl {
    id: menu

    required property AISettingsModel ai

    implicitWidth: label.implicitWidth + 24
    implicitHeight: label.implicitHeight + 12
    Accessible.name: menu.ai.providerName
    onTriggered: {
        menu.ai.refreshMarks()
        list.open()
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.alpha(Theme.surface, menu.hovered ? 0.8 : 0.55)
        border { width: 1; color: Theme.hairline }
    }
    Row {
        id: label
        anchors.centerIn: parent
        spacing: 6
        Text {
            text: menu.ai.providerName
            textFormat: Text.PlainText
            maximumLineCount: 1
            font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
            color: Theme.ink
        }
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "chevron.up.chevron.down"
            edge: 9
            weight: Font.Bold
            color: Theme.ink3
        }
    }

    Popup {
        id: list
        objectName: "providerList"
        y: menu.height + 4
        x: menu.width - width
        width: 260
        padding: 4
        implicitHeight: Math.min(contentItem.implicitHeight + 8, 560)
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: menu.ai.providers
            boundsBehavior: Flickable.StopAtBounds
            delegate: providerItem
        }
        background: Rectangle {
            radius: 8
            color: Theme.surface
            border { width: 1; color: Theme.hairline }
        }
    }

    // qmllint disable unqualified
    // (A delegate may reach ids of its file; Qt 6.4's qmllint cannot follow it there.)
    Component {
        id: providerItem
        KitControl {
            id: item
            required property int index
            required property string value
            required property string label
            required property string detail
            objectName: "provider:" + value
            width: ListView.view.width
            height: 26
            Accessible.name: label
            onTriggered: {
                list.close()
                menu.ai.chooseProvider(item.index)
            }

            Rectangle {
                anchors.fill: parent
                radius: 5
                color: item.hovered ? Theme.accent : "transparent"
            }
            Text {
                anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                text: item.label
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 13 }
                color: item.hovered ? Theme.onAccent : Theme.ink
            }
            Text {
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                text: item.detail
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 12 }
                color: item.hovered ? Theme.onAccent : Theme.ink3
            }
        }
    }
    // qmllint enable unqualified
}

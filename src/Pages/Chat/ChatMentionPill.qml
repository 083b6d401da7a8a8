import QtQuick
import Brimlet
import Brimlet.Kit

// Sums up the files and folders a reply names: how many, their size, how many are in the Trash
// already. A click asks the page to list them.
Rectangle {
    id: pill

    required property ReplyMentions mentions

    signal open()

    implicitWidth: content.implicitWidth + 24
    implicitHeight: content.implicitHeight + 14
    radius: height / 2
    color: Qt.alpha(Theme.surface, 0.55)
    border { width: 1; color: Theme.hairline }
    Accessible.role: Accessible.Button
    Accessible.name: count.text

    component Dot: Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 3; height: 3; radius: 1.5
        color: Qt.alpha(Theme.ink3, 0.4)
    }

    Row {
        id: content
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "square.stack.3d.up"
            edge: 12
            weight: Font.DemiBold
            color: Theme.ink2
        }
        Text {
            id: count
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.plural("%lld files", pill.mentions.count, L10n.language)
            textFormat: Text.PlainText
            color: Theme.ink
            font { family: Theme.fontFamily; pixelSize: 12; weight: Font.DemiBold }
        }
        Dot {}
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: pill.mentions.totalText
            textFormat: Text.PlainText
            color: Theme.ink3
            font { family: Theme.monoFontFamily; pixelSize: 12 }
        }
        Dot { visible: pill.mentions.trashedCount > 0 }
        Text {
            objectName: "trashedCount"
            anchors.verticalCenter: parent.verticalCenter
            visible: pill.mentions.trashedCount > 0
            text: L10n.plural("%lld trashed", pill.mentions.trashedCount, L10n.language)
            textFormat: Text.PlainText
            color: Theme.ink3
            font { family: Theme.fontFamily; pixelSize: 11 }
        }
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 12; height: 10
            SymbolImage {
                x: 2
                width: 10; height: 10
                symbol: "chevron.right"
                edge: 10
                weight: Font.Bold
                color: Theme.ink3
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: pill.open()
    }
}

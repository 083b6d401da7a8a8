import QtQuick
import Brimlet
import Brimlet.Kit

// The user's message: a rounded bubble at the trailing edge, as wide as its text up to the
// row's width less 60.
Item {
    id: row

    required property string text

    implicitHeight: bubble.height

    Rectangle {
        id: bubble
        objectName: "userBubble"
        readonly property real widest: Math.max(0, row.width - 60)
        anchors.right: parent.right
        width: Math.min(widest, message.implicitWidth + 28)
        height: message.implicitHeight + 20
        radius: 18
        color: Qt.alpha(Theme.surface, 0.7)

        MarkdownView {
            id: message
            x: 14; y: 10
            width: bubble.width - 28
            text: row.text
            assistant: false
        }
    }
}

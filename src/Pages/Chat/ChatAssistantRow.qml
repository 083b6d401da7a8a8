import QtQuick
import Brimlet
import Brimlet.Kit

// A reply, finished or still arriving: the provider's icon, the text, and the typing dots
// while it streams. Keeps 40 off the trailing edge.
Item {
    id: row

    required property string text
    required property bool streaming
    required property string provider  // the provider selected now; empty for none

    implicitHeight: Math.max(icon.visible ? icon.height + 4 : 0, column.implicitHeight)

    ProviderIcon {
        id: icon
        y: 4
        width: 22; height: 22
        size: 22
        provider: row.provider
        visible: row.provider.length > 0
    }
    Column {
        id: column
        x: icon.visible ? icon.width + 14 : 0
        width: row.width - x - 40
        spacing: 10

        MarkdownView {
            width: parent.width
            visible: row.text.length > 0
            text: row.text
            streaming: row.streaming
        }
        Item {
            visible: row.streaming
            implicitWidth: typing.implicitWidth
            implicitHeight: typing.implicitHeight + topInset
            readonly property int topInset: row.text.length > 0 ? 2 : 4
            ChatTypingIndicator { id: typing; objectName: "typingIndicator"; y: parent.topInset; visible: row.streaming }
        }
    }
}

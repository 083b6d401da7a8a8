import QtQuick
import Brimlet
import Brimlet.Kit

// A reply, finished or still arriving: the provider's icon, the text, the typing dots while it
// streams, and once it is finished the pill of the files it names. Keeps 40 off the trailing edge.
Item {
    id: row

    required property string text
    required property bool streaming
    required property string provider  // the provider selected now; empty for none
    property var trashedPaths: []      // the paths the page has moved to the Trash
    property MarkdownBlockList blocks: null  // the rows of a reply streaming in, kept by the page's model
    readonly property bool hasText: row.blocks ? row.blocks.length > 0 : row.text.length > 0

    // The pill was clicked: the page lists these mentions.
    signal openMentions(ReplyMentions mentions)

    implicitHeight: Math.max(icon.visible ? icon.height + 4 : 0, column.implicitHeight)

    ReplyMentions {
        id: mentions
        text: row.streaming ? "" : row.text  // no pill while the reply is still arriving
        trashedPaths: row.trashedPaths
    }

    ProviderIcon {
        id: icon
        y: 4
        width: 22; height: 22
        edge: 22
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
            visible: row.hasText
            text: row.text
            blocks: row.blocks
            streaming: row.streaming
        }
        Item {
            visible: row.streaming
            implicitWidth: typing.implicitWidth
            implicitHeight: typing.implicitHeight + topInset
            readonly property int topInset: row.hasText ? 2 : 4
            ChatTypingIndicator { id: typing; objectName: "typingIndicator"; y: parent.topInset; visible: row.streaming }
        }
        Item {
            visible: mentions.count > 0
            implicitWidth: pill.implicitWidth
            implicitHeight: pill.implicitHeight + 4
            ChatMentionPill {
                id: pill
                objectName: "mentionPill"
                y: 4
                mentions: mentions
                onOpen: row.openMentions(mentions)
            }
        }
    }
}

import QtQuick
import Brimlet
import Brimlet.Kit

// One level of blocks: a message's, a quote's or a list item's. Its implicit width is that of
// its widest block laid out on one line, so a bubble can be as narrow as its text.
Item {
    id: blocksView

    required property MarkdownBlockList blockList
    property bool assistant: true
    property bool quoted: false  // inside a block quote: the quote's text style

    implicitWidth: {
        let widest = 0
        for (let i = 0; i < column.children.length; ++i)
            widest = Math.max(widest, column.children[i].implicitWidth)
        return Math.ceil(widest)
    }
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: blocksView.width

        Repeater {
            id: repeater
            model: blocksView.blockList
            // The delegate reaches this file's root, which Qt 6.4's qmllint cannot follow.
            // qmllint disable unqualified
            delegate: MarkdownBlock {
                width: blocksView.width
                assistant: blocksView.assistant
                quoted: blocksView.quoted
                last: index === repeater.count - 1
            }
            // qmllint enable unqualified
        }
    }
}

import QtQuick
import Brimlet
import Brimlet.Kit

// One level of blocks: a message's, a quote's or a list item's.
Column {
    id: blocksView

    required property MarkdownBlockList blockList
    property bool assistant: true

    Repeater {
        model: blocksView.blockList
        // The delegate reaches this file's root, which Qt 6.4's qmllint cannot follow.
        // qmllint disable unqualified
        delegate: MarkdownBlock {
            width: blocksView.width
            assistant: blocksView.assistant
        }
        // qmllint enable unqualified
    }
}

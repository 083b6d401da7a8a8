import QtQuick
import Brimlet
import Brimlet.Kit

// One block with the margins of its kind. Quotes and list items load their own blocks by
// URL, as a file cannot hold itself.
Item {
    id: block

    required property MarkdownBlockList blocks
    required property int row  // in its level
    required property string kind
    required property int level
    required property var spans
    required property MarkdownBlockList nested
    required property string marker
    required property string language
    required property string code
    required property MarkdownTableCells cells
    required property int columns
    required property var alignments
    property bool assistant: true
    property bool quoted: false
    property bool last: false

    // Space above and below, by kind; the user's bubble sets only the paragraph's.
    readonly property var margins: {
        if (!block.assistant)
            return [0, block.kind === "paragraph" ? 0 : 6]
        switch (block.kind) {
        case "heading": return block.level === 1 ? [22, 8] : block.level === 2 ? [18, 6] : block.level === 3 ? [14, 4] : [12, 4]
        case "paragraph": return [0, 10]
        case "item": return [3, 3]
        case "quote": return [8, 8]
        case "code": case "table": return [10, 10]
        case "rule": return [12, 12]
        default: return [0, 0]
        }
    }
    readonly property bool first: block.row === 0

    // The first block of a level keeps no space above it and the last none below, so a message,
    // a quote or a list item is only as tall as its text.
    implicitWidth: body.implicitWidth
    implicitHeight: (block.first ? 0 : block.margins[0]) + body.implicitHeight + (block.last ? 0 : block.margins[1])

    Loader {
        id: body
        y: block.first ? 0 : block.margins[0]
        width: block.width
        sourceComponent: ({ heading: heading, paragraph: paragraph, code: block.assistant ? codeCard : plainCode, quote: quote,
                            list: nested, item: listItem, table: table, rule: rule })[block.kind] ?? paragraph
    }

    // The components reach this file's root, which Qt 6.4's qmllint cannot follow.
    // qmllint disable unqualified
    Component {
        id: paragraph
        MarkdownText { spans: block.spans; assistant: block.assistant; quoted: block.quoted }
    }
    Component {
        id: heading
        MarkdownText {
            spans: block.spans
            assistant: block.assistant
            quoted: block.quoted
            pixelSize: !block.assistant || block.level > 3 ? 15 : [20, 16.5, 14.5][block.level - 1]
            font.weight: Font.DemiBold
        }
    }
    Component {
        id: codeCard
        MarkdownCodeCard {
            blocks: block.blocks; row: block.row; language: block.language; code: block.code
        }
    }
    // The user's own code: a plain monospaced block, without the reply's card and Copy button.
    Component {
        id: plainCode
        Rectangle {
            implicitWidth: plainCodeText.implicitWidth
            implicitHeight: plainCodeText.implicitHeight
            radius: 6
            color: Qt.alpha(Theme.surface, 0.9)
            TextEdit {
                id: plainCodeText
                width: parent.width
                padding: 8
                text: block.code
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                color: Theme.ink
                selectionColor: Qt.alpha(Theme.accent, 0.35)
                font { family: Theme.monoFontFamily; pixelSize: 13 }
            }
        }
    }
    Component {
        id: rule
        Item { implicitHeight: 1; Rectangle { width: parent.width; height: 1; color: Theme.hairline } }
    }
    // A quote's or an item's own blocks, loaded by URL: the two files name each other.
    component NestedBlocks: Loader {
        Component.onCompleted: setSource(Qt.resolvedUrl("MarkdownBlocks.qml"),
                                         { blockList: block.nested, assistant: block.assistant, outermost: false,
                                           quoted: block.quoted || block.kind === "quote" })
    }
    Component {
        id: nested
        NestedBlocks {}
    }
    Component {
        id: quote
        Item {
            implicitWidth: 14 + quotedBlocks.implicitWidth
            implicitHeight: quotedBlocks.implicitHeight + 4
            Rectangle { width: 2; height: parent.height; color: Qt.alpha(Theme.accent, 0.55) }
            NestedBlocks {
                id: quotedBlocks
                x: 14; y: 2
                width: parent.width - 14
            }
        }
    }
    Component {
        id: listItem
        Item {
            implicitWidth: 30 + content.implicitWidth
            implicitHeight: Math.max(bullet.implicitHeight, content.implicitHeight)
            Text {
                id: bullet
                width: 22
                horizontalAlignment: Text.AlignRight
                text: block.marker
                textFormat: Text.PlainText
                color: Theme.ink2
                font { family: Theme.fontFamily; pixelSize: 14 }
            }
            NestedBlocks {
                id: content
                x: 30
                width: parent.width - 30
            }
        }
    }
    Component {
        id: table
        MarkdownTable { cells: block.cells; columns: block.columns; alignments: block.alignments }
    }
    // qmllint enable unqualified
}

import QtQuick
import Brimlet

// A message drawn as markdown: the user's bubble style or the assistant's reply style. Its rows
// come from `text`, or from `blocks` when a model keeps them (a reply streaming in, whose text
// then never passes through a view property).
MarkdownBlocks {
    id: view

    required property string text
    property bool streaming: false
    property MarkdownBlockList blocks: null

    blockList: view.blocks ? view.blocks : own

    MarkdownBlockList { id: own; text: view.blocks ? "" : view.text; streaming: view.streaming }
}

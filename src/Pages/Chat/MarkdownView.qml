import QtQuick
import Brimlet

// A message drawn as markdown: the user's bubble style or the assistant's reply style.
MarkdownBlocks {
    id: view

    required property string text
    property bool streaming: false

    blockList: MarkdownBlockList { text: view.text; streaming: view.streaming }
}

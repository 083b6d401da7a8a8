import QtQuick
import Brimlet
import Brimlet.Kit

// One level of blocks: a message's, a quote's or a list item's. Only the blocks near the part of
// the enclosing scroll view on screen have items, so a reply of thousands of blocks costs what a
// screenful does. Its implicit width is that of the widest block made so far laid out on one line,
// so a bubble can be as narrow as its text.
Item {
    id: blocksView

    required property MarkdownBlockList blockList
    property bool assistant: true
    property bool quoted: false  // inside a block quote: the quote's text style

    // The scroll view this level lies in, found once; without one every block has an item.
    property Flickable scroller: null
    property real widest: 0

    implicitWidth: Math.ceil(blocksView.widest)
    implicitHeight: list.contentHeight

    // Puts the list over the band of this level that the scroller shows, with a screenful more on
    // each side. Called later rather than bound: the band moves the list, whose new items move the
    // band.
    function follow() {
        const scroller = blocksView.scroller
        if (!scroller)
            return
        const top = blocksView.mapFromItem(scroller, 0, 0).y
        const bandTop = Math.max(0, top - scroller.height)
        list.height = Math.max(1, top + 2 * scroller.height - bandTop)
        // Kept inside the list's bounds, so the list never moves itself back.
        list.y = Math.max(0, Math.min(bandTop, list.contentHeight - list.height))
        list.contentY = list.originY + list.y
    }

    Component.onCompleted: {
        for (let item = blocksView.parent; item; item = item.parent) {
            if (item instanceof Flickable) {
                blocksView.scroller = item
                return blocksView.follow()
            }
        }
    }

    Connections {
        target: blocksView.scroller
        function onContentYChanged() { followLater.restart() }
        function onHeightChanged() { followLater.restart() }
        function onContentHeightChanged() { followLater.restart() }
    }
    // Each runs once after the changes of this turn of the event loop, however many there were.
    Timer {
        id: followLater
        interval: 0
        onTriggered: blocksView.follow()
    }
    Timer {
        id: remeasureLater
        interval: 0
        onTriggered: blocksView.remeasure()
    }
    // Blocks that went take their width with them: the widest of the blocks that have items now.
    function remeasure() {
        if (!list)
            return  // the view went too
        const first = Math.max(0, list.indexAt(0, list.contentY))
        const end = list.indexAt(0, list.contentY + list.height - 1)
        let widest = 0
        for (let i = first; i <= (end < 0 ? list.count - 1 : end); ++i) {
            const item = list.itemAtIndex(i)
            if (item)
                widest = Math.max(widest, item.implicitWidth)
        }
        blocksView.widest = widest
    }

    ListView {
        id: list
        width: blocksView.width
        height: 1e7  // every block, until a scroller bounds it
        interactive: false
        onContentHeightChanged: followLater.restart()
        cacheBuffer: 0
        model: blocksView.blockList
        // The delegate reaches this file's root, which Qt 6.4's qmllint cannot follow.
        // qmllint disable unqualified
        delegate: MarkdownBlock {
            width: blocksView.width
            assistant: blocksView.assistant
            quoted: blocksView.quoted
            last: index === list.count - 1
            // A block changed in place may narrow: then the widest is measured again.
            property real measured: 0
            onImplicitWidthChanged: {
                if (implicitWidth < measured)
                    remeasureLater.restart()
                measured = implicitWidth
                blocksView.widest = Math.max(blocksView.widest, implicitWidth)
            }
            Component.onCompleted: blocksView.widest = Math.max(blocksView.widest, implicitWidth)
            Component.onDestruction: remeasureLater.restart()
        }
        // qmllint enable unqualified
    }
}

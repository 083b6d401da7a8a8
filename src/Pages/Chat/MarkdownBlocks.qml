import QtQuick
import Brimlet
import Brimlet.Kit

// One level of blocks: a message's, a quote's or a list item's. Only the blocks near the part of
// the enclosing scroll view on screen have items, so a reply of thousands of blocks costs what a
// screenful does; the others keep the height their item measured, or a guess, so every block
// keeps its place. Its implicit width is that of the widest block made so far laid out on one
// line, so a bubble can be as narrow as its text.
Item {
    id: blocksView

    required property MarkdownBlockList blockList
    property bool assistant: true
    property bool quoted: false  // inside a block quote: the quote's text style
    // A message's own level keeps what is on screen in place as blocks above it are measured;
    // a quote's or an item's leaves that to the message.
    property bool outermost: true

    // The scroll view this level lies in, found once; without one every block has an item.
    property Flickable scroller: null
    property real widest: 0

    implicitWidth: Math.ceil(blocksView.widest)
    implicitHeight: band.contentHeight

    MarkdownBlockBand {
        id: band
        blocks: blocksView.blockList
        width: blocksView.width
        // A scroll view at its end keeps its end in view itself.
        onShifted: (delta) => {
            if (blocksView.outermost && blocksView.scroller && !blocksView.scroller.atYEnd)
                blocksView.scroller.contentY += delta
        }
    }

    // Gives items to the blocks over the part of this level the scroller shows, and to half a
    // screenful more on each side.
    function follow() {
        const scroller = blocksView.scroller
        if (!scroller)
            return
        const top = blocksView.mapFromItem(scroller, 0, 0).y
        band.setBand(top, top + scroller.height, scroller.height / 2)
    }

    Component.onCompleted: {
        for (let item = blocksView.parent; item; item = item.parent) {
            if (item instanceof Flickable) {
                blocksView.scroller = item
                return blocksView.follow()
            }
        }
        band.showAll()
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
        if (!shown)
            return  // the view went too
        let widest = 0
        for (let i = 0; i < shown.count; ++i) {
            const item = shown.itemAt(i)
            if (item)
                widest = Math.max(widest, item.implicitWidth)
        }
        blocksView.widest = widest
    }

    Repeater {
        id: shown
        model: band
        // The delegate reaches this file's root, which Qt 6.4's qmllint cannot follow.
        // qmllint disable unqualified
        delegate: MarkdownBlock {
            required property real rowTop
            y: rowTop
            width: blocksView.width
            assistant: blocksView.assistant
            quoted: blocksView.quoted
            last: row === band.count - 1
            // A block changed in place may narrow: then the widest is measured again.
            property real measured: 0
            onImplicitWidthChanged: {
                if (implicitWidth < measured)
                    remeasureLater.restart()
                measured = implicitWidth
                blocksView.widest = Math.max(blocksView.widest, implicitWidth)
            }
            onImplicitHeightChanged: band.measure(row, implicitHeight)
            Component.onCompleted: {
                blocksView.widest = Math.max(blocksView.widest, implicitWidth)
                band.measure(row, implicitHeight)
            }
            Component.onDestruction: remeasureLater.restart()
        }
        // qmllint enable unqualified
    }
}

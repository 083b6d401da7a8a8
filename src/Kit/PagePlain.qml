import QtQuick
import Brimlet.Kit

// The scaffold of a main page: an optional header that stays put, over a content column at most
// `maxWidth` wide, centred and padded, that either scrolls (with faded top and bottom edges when
// `fadeScrollEdges`) or exactly fills the space below the header. Children go into the column:
// in the scrolling form they give their own height, in the fixed form they may fill it.
Item {
    id: root

    property real maxWidth: 1080
    property real topPadding: 24
    property real horizontalPadding: 40
    property bool scrollable: true
    property bool fadeScrollEdges: true
    // Stays above the column, as wide as it.
    property Item stickyHeader: null
    default property alias content: column.data

    readonly property real columnWidth: Math.max(0, Math.min(maxWidth, width - 2 * horizontalPadding))
    readonly property real columnTop: stickyHeader ? 24 : topPadding
    readonly property real bottomPadding: 40
    readonly property alias contentColumn: column

    Item {
        id: header
        objectName: "pageHeader"
        readonly property bool active: root.stickyHeader !== null
        x: (root.width - width) / 2
        y: active ? 20 : 0
        width: root.columnWidth
        height: active ? root.stickyHeader.implicitHeight : 0
        data: active ? [root.stickyHeader] : []
    }
    Binding {
        target: root.stickyHeader
        when: root.stickyHeader !== null
        property: "width"
        value: root.columnWidth
    }

    FadeEdges {
        id: area
        anchors { left: parent.left; right: parent.right }
        y: header.active ? header.y + header.height + 14 : 0
        height: root.height - y
        active: root.scrollable && root.fadeScrollEdges
        fadeTop: 18
        fadeBottom: 32
        arc: 22

        Flickable {
            id: scroller
            objectName: "pageScroller"
            anchors.fill: parent
            interactive: root.scrollable
            // Under the fade the layer already clips to the area (and content clipped inside the
            // layer did not show at all).
            clip: !area.active
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: width
            contentHeight: root.scrollable
                ? Math.max(height, root.columnTop + column.childrenRect.height + root.bottomPadding) : height

            Item {
                id: column
                objectName: "pageColumn"
                x: (scroller.width - width) / 2
                y: root.columnTop
                width: root.columnWidth
                height: root.scrollable ? Math.max(childrenRect.height, scroller.height - y - root.bottomPadding)
                                        : Math.max(0, scroller.height - y - root.bottomPadding)
            }
        }
    }
}

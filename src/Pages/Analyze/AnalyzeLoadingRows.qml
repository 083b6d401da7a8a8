import QtQuick
import Brimlet
import Brimlet.Kit

// Six placeholder rows, fading out towards the bottom, while the level is read.
Column {
    id: rows

    Repeater {
        model: 6
        delegate: Item {
            id: placeholder
            required property int index
            width: placeholder.parent ? placeholder.parent.width : 0
            height: 42 + (index < 5 ? 1 : 0)
            opacity: 0.35 + 0.1 * (6 - index)

            Rectangle {
                id: dot
                x: 14
                y: 12
                width: 18
                height: 18
                radius: 9
                color: Theme.hover
            }
            Rectangle {
                anchors { left: dot.right; leftMargin: 10; right: tail.left; rightMargin: 30; verticalCenter: dot.verticalCenter }
                height: 10
                radius: 3
                color: Theme.hover
            }
            Rectangle {
                id: tail
                anchors { right: parent.right; rightMargin: 14; verticalCenter: dot.verticalCenter }
                width: 44
                height: 10
                radius: 3
                color: Theme.hover
            }
            SDivider {
                visible: placeholder.index < 5
                anchors { left: parent.left; leftMargin: 44; right: parent.right; bottom: parent.bottom }
            }
        }
    }
}

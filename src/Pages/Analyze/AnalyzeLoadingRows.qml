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
            width: rows.width
            height: 42 + (index < 5 ? 1 : 0)
            opacity: 0.35 + 0.1 * (6 - index)

            Row {
                anchors { left: parent.left; right: parent.right; leftMargin: 14; rightMargin: 14; top: parent.top; topMargin: 12 }
                spacing: 10
                Rectangle { width: 18; height: 18; radius: 9; color: Theme.hover }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 18 - 44 - 2 * 10 - 20
                    height: 10
                    radius: 3
                    color: Theme.hover
                }
                Item { width: 20; height: 1 }
                Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 44; height: 10; radius: 3; color: Theme.hover }
            }
            SDivider {
                visible: placeholder.index < 5
                anchors { left: parent.left; leftMargin: 44; right: parent.right; bottom: parent.bottom }
            }
        }
    }
}

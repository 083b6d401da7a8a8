import QtQuick
import Brimlet.Kit

// A loading placeholder of `count` tiles in `columns` equal columns: an icon block over a name and
// a detail line. Hidden from screen readers.
Grid {
    id: root

    property int count: 0
    readonly property real cellWidth: (width - columnSpacing * (columns - 1)) / Math.max(1, columns)

    columns: 4
    rowSpacing: 14
    columnSpacing: 12
    Accessible.ignored: true

    Repeater {
        model: Math.max(0, root.count)
        Item {
            // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
            // qmllint disable unqualified
            width: root.cellWidth
            // qmllint enable unqualified
            height: tile.implicitHeight + 16

            Column {
                id: tile
                anchors.centerIn: parent
                spacing: 8
                Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 56; height: 56; radius: 12; color: Theme.hover }
                Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 68; height: 10; radius: 3; color: Theme.hover }
                Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 44; height: 8; radius: 3; color: Theme.hover }
            }
        }
    }
}

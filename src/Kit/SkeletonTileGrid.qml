import QtQuick
import Brimlet.Kit

// Placeholder tiles while a grid loads for the first time: an icon over a name and a detail, in
// `columns` equal columns. Screen readers skip it.
Grid {
    id: root

    property int count: 18
    readonly property real cellWidth: Math.max(10, (width - (columns - 1) * columnSpacing) / Math.max(1, columns))

    columns: 6
    rowSpacing: 14
    columnSpacing: 12
    Accessible.ignored: true

    Repeater {
        model: Math.max(0, root.count)

        // A delegate here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
        // qmllint disable unqualified
        Item {
            width: root.cellWidth
            height: tile.implicitHeight + 2 * 8

            Column {
                id: tile
                anchors.centerIn: parent
                spacing: 8
                SkeletonBlock { anchors.horizontalCenter: parent.horizontalCenter; width: 56; height: 56; radius: 12 }
                SkeletonBlock { anchors.horizontalCenter: parent.horizontalCenter; width: 68; height: 10; radius: 3 }
                SkeletonBlock { anchors.horizontalCenter: parent.horizontalCenter; width: 44; height: 8; radius: 3 }
            }
        }
        // qmllint enable unqualified
    }
}

import QtQuick
import Brimlet.Kit

// Placeholder tiles in the shape of a grid while its first load runs: an icon with a name and a
// detail below, in `columns` equal columns. Tiles are made only as they come into view. Screen
// readers skip it.
GridView {
    id: root

    required property int count
    required property int columns

    readonly property int columnSpacing: 12
    readonly property int rowSpacing: 14
    // 8 above and below the icon (56), the name (10) and the detail (8), 8 apart.
    readonly property int tileHeight: 8 + 56 + 8 + 10 + 8 + 8 + 8

    // Equal columns with the spacing between them (none after the last).
    readonly property real columnWidth: (width - columnSpacing * (Math.max(1, columns) - 1)) / Math.max(1, columns)

    Accessible.ignored: true
    interactive: false
    implicitHeight: Math.ceil(Math.max(0, count) / Math.max(1, columns)) * cellHeight - (count > 0 ? rowSpacing : 0)
    height: implicitHeight
    cellWidth: width / Math.max(1, columns)
    cellHeight: tileHeight + rowSpacing
    model: Math.max(0, count)

    delegate: Item {
        id: cell
        required property int index
        // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
        // qmllint disable unqualified
        readonly property int column: index % Math.max(1, root.columns)
        width: root.cellWidth
        height: root.cellHeight

        Column {
            objectName: "skeletonTile"
            // Centred in its column, whose place differs a little from the view's equal cells.
            x: cell.column * (root.columnWidth + root.columnSpacing - root.cellWidth) + (root.columnWidth - width) / 2
            // qmllint enable unqualified
            y: 8
            spacing: 8
            SkeletonBlock {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 56; height: 56; radius: 12
                color: Theme.hover
                reduceMotion: Theme.reduceMotion
            }
            SkeletonBlock {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 68; height: 10; radius: 3
                color: Theme.hover
                reduceMotion: Theme.reduceMotion
            }
            SkeletonBlock {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 44; height: 8; radius: 3
                color: Theme.hover
                reduceMotion: Theme.reduceMotion
            }
        }
    }
}

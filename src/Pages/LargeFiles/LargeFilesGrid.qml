import QtQuick
import Brimlet
import Brimlet.Kit

// The files as tiles: as many columns of at least 102 pt as fit (at least one), each then widened
// up to 132 pt, 2 pt apart, rows 6 pt apart, the grid centred.
Item {
    id: grid

    required property LargeFilesPageModel model

    readonly property int columns: Math.max(1, Math.floor((width + 2) / (102 + 2)))
    readonly property real cellWidth: Math.min(132, (width - 2 * (columns - 1)) / columns)
    readonly property real rowWidth: columns * cellWidth + 2 * (columns - 1)

    objectName: "largeFilesGrid"
    implicitHeight: tiles.height

    Grid {
        id: tiles
        // The columns are centred as a whole; a short last row starts at the leading edge.
        x: (grid.width - grid.rowWidth) / 2
        columns: grid.columns
        columnSpacing: 2
        rowSpacing: 6

        Repeater {
            model: grid.model.files
            // A delegate here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
            // qmllint disable unqualified
            delegate: LargeFilesTile { width: grid.cellWidth }
            // qmllint enable unqualified
        }
    }
}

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

    objectName: "largeFilesGrid"
    implicitHeight: tiles.height

    Grid {
        id: tiles
        anchors.horizontalCenter: parent.horizontalCenter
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

import QtQuick
import Brimlet
import Brimlet.Kit

// A table: hairline borders around every cell, every other row shaded; the header is the
// first row.
Rectangle {
    id: table

    required property var cells
    required property int columns

    implicitWidth: grid.implicitWidth + 2
    implicitHeight: grid.implicitHeight + 2
    width: Math.min(implicitWidth, parent ? parent.width : implicitWidth)
    color: Theme.hairline

    Grid {
        id: grid
        x: 1; y: 1
        columns: Math.max(1, table.columns)
        spacing: 1

        Repeater {
            model: table.cells
            // The delegate reaches this file's root, which Qt 6.4's qmllint cannot follow.
            // qmllint disable unqualified
            delegate: Rectangle {
                id: cell
                required property var modelData
                required property int index
                readonly property int row: Math.floor(index / Math.max(1, table.columns))
                implicitWidth: Math.min(cellText.implicitWidth, 320)
                implicitHeight: cellText.implicitHeight
                color: Theme.canvas

                Rectangle { anchors.fill: parent; color: cell.row % 2 === 0 ? Qt.alpha(Theme.surface, 0.35) : "transparent" }
                MarkdownText {
                    id: cellText
                    width: parent.width
                    leftPadding: 10; rightPadding: 10; topPadding: 6; bottomPadding: 6
                    spans: cell.modelData
                    size: 12.5
                    font.weight: cell.row === 0 ? Font.DemiBold : Font.Normal
                }
            }
            // qmllint enable unqualified
        }
    }
}

import QtQuick
import QtQuick.Layouts
import Brimlet
import Brimlet.Kit

// A table: hairlines around and between the cells, every other row shaded, the header row first
// in the semibold weight. The columns share the reply's width, each as wide as its widest cell
// when there is room and narrower (wrapping) when there is not; a table that cannot fit even
// then scrolls sideways instead of running over the reply.
Flickable {
    id: table

    required property MarkdownTableCells cells
    required property int columns
    required property var alignments

    readonly property int columnCount: Math.max(1, table.columns)

    implicitWidth: grid.implicitWidth + 2
    implicitHeight: frame.height
    contentWidth: frame.width
    contentHeight: frame.height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentWidth > width + 0.5
    clip: interactive

    Rectangle {
        id: frame
        objectName: "tableFrame"
        width: Math.max(table.columnCount * grid.narrowest, Math.min(grid.implicitWidth, table.width - 2)) + 2
        height: grid.implicitHeight + 2
        color: "transparent"
        border { width: 1; color: Theme.hairline }

        GridLayout {
            id: grid
            // Narrow cells keep their width; wide ones give way down to this.
            readonly property int narrowest: 56

            x: 1; y: 1
            width: frame.width - 2
            columns: table.columnCount
            columnSpacing: 0
            rowSpacing: 0

            Repeater {
                model: table.cells
                // The delegate reaches this file's root, which Qt 6.4's qmllint cannot follow.
                // qmllint disable unqualified
                delegate: Rectangle {
                    id: cell
                    required property var spans
                    required property int row
                    required property int column
                    required property bool lastRow
                    readonly property real natural: Math.ceil(cellText.implicitWidth)

                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: Math.min(cell.natural, 320)
                    Layout.minimumWidth: Math.min(cell.natural, grid.narrowest)
                    implicitHeight: cellText.implicitHeight
                    color: cell.row % 2 === 0 ? Qt.alpha(Theme.surface, 0.35) : "transparent"

                    MarkdownText {
                        id: cellText
                        width: parent.width
                        leftPadding: 10; rightPadding: 10; topPadding: 6; bottomPadding: 6
                        spans: cell.spans
                        pixelSize: 13
                        horizontalAlignment: table.alignments[cell.column] ?? TextEdit.AlignLeft
                        font.weight: cell.row === 0 ? Font.DemiBold : Font.Normal
                    }
                    Rectangle {
                        visible: cell.column < table.columnCount - 1
                        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                        width: 1
                        color: Theme.hairline
                    }
                    Rectangle {
                        visible: !cell.lastRow
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        height: 1
                        color: Theme.hairline
                    }
                }
                // qmllint enable unqualified
            }
        }
    }
}

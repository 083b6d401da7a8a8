import QtQuick
import Brimlet
import Brimlet.Kit

// The tiles, built as they scroll into view, in as many columns of 108 to 148 points as fit. It
// takes the keyboard each time it is shown: the arrows move the focus, Return selects and Escape
// closes the details.
FadeEdges {
    id: grid

    required property AppsPageModel model

    fadeTop: 22
    fadeBottom: 18
    arc: 32

    GridView {
        id: view
        objectName: "appsGrid"
        anchors.fill: parent
        clip: true
        focus: true
        boundsBehavior: Flickable.StopAtBounds
        readonly property int columns: grid.model.gridColumns
        // Each cell holds a tile and the 10 points after it, and exactly `columns` cells fit.
        cellWidth: width / columns
        cellHeight: 118 + 12
        topMargin: 10
        bottomMargin: 20
        model: grid.model.apps
        onWidthChanged: grid.model.setGridWidth(width)
        Component.onCompleted: {
            grid.model.setGridWidth(width)
            forceActiveFocus()
        }

        Keys.onLeftPressed: grid.model.moveFocus(-1, 0)
        Keys.onRightPressed: grid.model.moveFocus(1, 0)
        Keys.onUpPressed: grid.model.moveFocus(0, -1)
        Keys.onDownPressed: grid.model.moveFocus(0, 1)
        Keys.onReturnPressed: grid.model.activateFocused()
        Keys.onEnterPressed: grid.model.activateFocused()
        Keys.onEscapePressed: (event) => { event.accepted = grid.model.clearSelection() }

        // qmllint disable unqualified
        // (A delegate may reach ids of its file; Qt 6.4's qmllint cannot follow it there.)
        delegate: AppsTile {
            width: Math.min(view.cellWidth - 10, 148)
        }
        // qmllint enable unqualified
    }
}

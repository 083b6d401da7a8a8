import QtQuick
import Brimlet
import Brimlet.Kit

// The projects shown, as a list of cards or a grid of tiles, both built lazily. An edge fades
// out while projects lie hidden beyond it.
FadeEdges {
    id: area

    required property DevToolsPageModel model
    readonly property Flickable shownView: model.viewMode === "grid" ? grid : list
    readonly property bool showTopFade: model.hiddenBefore(shownView.contentY - shownView.originY)
    readonly property bool showBottomFade: model.hiddenAfter(shownView.contentY - shownView.originY,
                                                             shownView.contentHeight, shownView.height)

    fadeTop: showTopFade ? 22 : 0
    fadeBottom: showBottomFade ? 32 : 0
    arc: 22
    Behavior on fadeTop { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
    Behavior on fadeBottom { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }

    ListView {
        id: list
        objectName: "devToolsCards"
        anchors.fill: parent
        visible: area.model.viewMode === "list"
        clip: true
        spacing: 10
        boundsBehavior: Flickable.StopAtBounds
        model: area.model.projects
        // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
        // qmllint disable unqualified
        footer: Item { height: 20 }
        // qmllint enable unqualified
        delegate: DevToolsProjectCard {
            width: ListView.view.width
        }
    }

    // Columns of 220 to 300 points, 14 apart, as many as fit at the narrowest. Each cell holds
    // the gap after its tile, so the grid starts at the area's left edge (centred when the tiles
    // keep to 300 points) and only the last, empty gap lies beyond its right edge.
    GridView {
        id: grid
        objectName: "devToolsTiles"
        readonly property int columns: Math.max(1, Math.floor((area.width + 14) / (220 + 14)))
        readonly property real tileWidth: Math.min(300, (area.width - 14 * (columns - 1)) / columns)
        anchors { top: parent.top; bottom: parent.bottom; left: parent.left; leftMargin: Math.max(0, (area.width - width + 14) / 2) }
        width: columns * (tileWidth + 14)
        visible: area.model.viewMode === "grid"
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        cellWidth: tileWidth + 14
        cellHeight: 132 + 14
        model: area.model.projects
        // qmllint disable unqualified
        footer: Item { height: 20 }
        // qmllint enable unqualified
        delegate: DevToolsProjectTile {
            // qmllint disable unqualified
            width: grid.tileWidth
            // qmllint enable unqualified
            height: 132
        }
    }
}

import QtQuick
import Brimlet
import Brimlet.Kit

// The switch between the grid of tiles and the list of cards.
Rectangle {
    id: toggle

    required property DevToolsPageModel model

    implicitWidth: chips.implicitWidth + 6
    implicitHeight: chips.implicitHeight + 6
    radius: height / 2
    color: Theme.surface2

    Row {
        id: chips
        anchors.centerIn: parent
        spacing: 2

        DevToolsViewToggleChip {
            objectName: "devToolsGridView"
            symbol: "square.grid.2x2"
            active: toggle.model.viewMode === "grid"
            help: L10n.tr("Grid view", toggle.model.language)
            onAction: toggle.model.viewMode = "grid"
        }
        DevToolsViewToggleChip {
            objectName: "devToolsListView"
            symbol: "list.bullet"
            active: toggle.model.viewMode === "list"
            help: L10n.tr("List view", toggle.model.language)
            onAction: toggle.model.viewMode = "list"
        }
    }
}

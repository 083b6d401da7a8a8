import QtQuick
import Brimlet
import Brimlet.Kit

// Grid or list: two chips on a capsule; the active one sits on a hover-tinted circle.
Rectangle {
    id: toggle

    required property LargeFilesPageModel model

    implicitWidth: chips.implicitWidth + 6
    implicitHeight: chips.implicitHeight + 6
    radius: height / 2
    color: Theme.surface2

    Row {
        id: chips
        anchors.centerIn: parent
        spacing: 2

        LargeFilesViewChip {
            objectName: "largeFilesGridChip"
            symbol: "square.grid.2x2"
            active: toggle.model.viewMode === "grid"
            label: L10n.tr("Grid view", toggle.model.language)
            onAction: toggle.model.setViewMode("grid")
        }
        LargeFilesViewChip {
            objectName: "largeFilesListChip"
            symbol: "list.bullet"
            active: toggle.model.viewMode === "list"
            label: L10n.tr("List view", toggle.model.language)
            onAction: toggle.model.setViewMode("list")
        }
    }
}

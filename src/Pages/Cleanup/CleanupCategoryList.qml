import QtQuick
import Brimlet
import Brimlet.Kit

// The column of visible categories, with faded top and bottom edges.
FadeEdges {
    id: list

    // The page hands down its own; alone, a model without a store draws the empty state.
    property CleanupPageModel model: CleanupPageModel {}

    fadeTop: 22
    fadeBottom: 12
    arc: 20

    ListView {
        objectName: "cleanupCategories"
        anchors.fill: parent
        clip: true
        spacing: 6
        boundsBehavior: Flickable.StopAtBounds
        model: list.model.categories
        footer: Item { height: 12 }

        delegate: CleanupCategoryRow {
            required property var modelData
            width: ListView.view.width
            category: modelData
            onFocusRequested: list.model.focusCategory(modelData.id)
            onToggleRequested: list.model.toggleCategory(modelData.id)
        }
    }
}

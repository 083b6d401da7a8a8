import QtQuick
import Brimlet
import Brimlet.Kit

// The column of visible categories, with faded top and bottom edges.
FadeEdges {
    id: list

    required property CleanupPageModel model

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
            width: ListView.view.width
        }
    }
}

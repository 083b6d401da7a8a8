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
        // The first and last rows rest clear of the faded edges until scrolled under them.
        // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
        // qmllint disable unqualified
        header: Item { height: list.fadeTop }
        footer: Item { height: list.fadeBottom }
        // qmllint enable unqualified

        delegate: CleanupCategoryRow {
            width: ListView.view.width
        }
    }
}

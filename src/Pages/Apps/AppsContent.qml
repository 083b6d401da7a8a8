import QtQuick
import Brimlet
import Brimlet.Kit

// What stands below the header: placeholders during the first load, a message when there is
// nothing to show, otherwise the grid or the list.
Item {
    id: appsContent

    required property AppsPageModel model

    readonly property string shown: appsContent.model.contentState

    SkeletonTileGrid {
        objectName: "appsSkeletonGrid"
        visible: appsContent.shown === "loading" && appsContent.model.isGrid
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 10; leftMargin: 4; rightMargin: 4 }
        count: 18
        columns: 6
    }
    SkeletonRowList {
        objectName: "appsSkeletonList"
        visible: appsContent.shown === "loading" && !appsContent.model.isGrid
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 6 }
        count: 8
    }
    Text {
        objectName: "appsEmpty"
        visible: appsContent.shown === "none" || appsContent.shown === "noMatch"
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 60 }
        horizontalAlignment: Text.AlignHCenter
        text: appsContent.shown === "none" ? L10n.tr("No applications found", appsContent.model.language)
                                        : L10n.tr("No apps match your search.", appsContent.model.language)
        font { family: Theme.fontFamily; pixelSize: 13 }
        color: Theme.ink3
    }
    // A component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
    // qmllint disable unqualified
    Loader {
        anchors.fill: parent
        active: appsContent.shown === "grid"
        sourceComponent: AppsGrid { model: appsContent.model }
    }
    Loader {
        anchors.fill: parent
        active: appsContent.shown === "list"
        sourceComponent: AppsList { model: appsContent.model }
    }
    // qmllint enable unqualified
}

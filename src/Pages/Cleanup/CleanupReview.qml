import QtQuick
import Brimlet
import Brimlet.Kit

// The review of a scan's results: the header with the total, the filter and the rescan button;
// the categories on the left, the focused one's items on the right; the action bar below.
PagePlain {
    id: review

    required property CleanupPageModel model
    // How far above the page's bottom edge the action bar reaches: a toast keeps above it.
    readonly property real toastClearance: bottomPadding + bar.height
    signal cleanRequested()

    maxWidth: 1180
    topPadding: 40
    horizontalPadding: 40
    scrollable: false
    fadeScrollEdges: true
    stickyHeader: CleanupReviewHeader { model: review.model }

    Item {
        id: panes
        width: parent.width
        height: parent.height - bar.height - bar.anchors.topMargin

        CleanupCategoryList {
            id: categoryList
            width: 290
            height: parent.height
            model: review.model
        }
        CleanupDetailPane {
            anchors { left: categoryList.right; leftMargin: 18; right: parent.right }
            height: parent.height
            model: review.model
        }
    }

    CleanupActionBar {
        id: bar
        objectName: "cleanupActionBar"
        anchors { top: panes.bottom; topMargin: 14 }
        width: parent.width
        model: review.model
        onCleanRequested: review.cleanRequested()
    }
}

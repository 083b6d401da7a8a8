import QtQuick
import Brimlet
import Brimlet.Kit

// The large files page: the header with the search and the filters, the files as a grid or a
// list, the selection bar while files are chosen and the confirmation before a move to the Trash.
// The view state lives in the page's model and goes with the page; the list is the store's.
Item {
    id: page

    required property AppState appState
    // The batch waiting in the confirmation overlay.
    property var confirming: null
    // The band at the bottom a toast must leave free: the selection bar where it comes to rest.
    readonly property real toastClearance: bar.shown ? bar.height + 18 : 0

    LargeFilesPageModel {
        id: files
        appState: page.appState
        onConfirmRequested: (request) => page.confirming = request
        onMenuRequested: (id) => menu.openFor(id)
    }
    Component.onCompleted: files.load()

    PagePlain {
        anchors.fill: parent
        maxWidth: 1080
        topPadding: 40
        horizontalPadding: 40
        scrollable: true
        fadeScrollEdges: true
        stickyHeader: LargeFilesHeader { model: files }

        Column {
            width: parent.width
            // Room below the last row for the floating bar.
            bottomPadding: files.selectedCount > 0 ? 80 : 0

            DebugRibbon {
                anchors.horizontalCenter: parent.horizontalCenter
                label: files.debugSummary
                shown: files.debugMode
            }
            LargeFilesArea {
                width: parent.width
                model: files
            }
        }
    }

    LargeFilesSelectionBar {
        id: bar
        readonly property bool shown: files.selectedCount > 0
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: shown ? 18 : -height }
        width: Math.min(1080, page.width - 80)
        model: files
        opacity: shown ? 1 : 0
        visible: opacity > 0
        Behavior on anchors.bottomMargin { NumberAnimation { duration: 320; easing.type: Easing.OutBack; easing.overshoot: 0.6 } }
        Behavior on opacity { NumberAnimation { duration: 220 } }
    }

    LargeFilesContextMenu {
        id: menu
        model: files
    }

    // The overlay clears its own request when it is confirmed or cancelled; the page follows.
    onConfirmingChanged: if (confirming !== null) overlay.item = confirming

    ZestConfirmOverlay {
        id: overlay
        objectName: "largeFilesConfirm"
        anchors.fill: parent
        content: page.confirming !== null ? files.confirmContent(page.confirming) : null
        onItemChanged: if (item === undefined || item === null) page.confirming = null
        onConfirmed: (request) => files.trash(request)
    }
}

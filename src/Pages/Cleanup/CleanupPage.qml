import QtQuick
import Brimlet
import Brimlet.Kit

// The junk cleanup page: the landing with the live scan progress, or the review once a scan has
// results; the confirmation overlay covers either. Everything it draws comes from the store, so a
// scan started elsewhere shows here the same way. The only state of its own is the pending request.
Item {
    id: page

    required property AppState appState
    // The pending clean: the selection as it was when "Clean Up" was pressed.
    property var confirming: null
    // The band at the bottom a toast must leave free: the review's action bar.
    readonly property real toastClearance: (review.item as CleanupReview)?.toastClearance ?? 0

    CleanupPageModel {
        id: cleanup
        appState: page.appState
    }

    HeroLanding {
        id: landing
        objectName: "cleanupLanding"
        anchors.fill: parent
        visible: !cleanup.showsReview
        heroSymbol: "archivebox"
        heroTint: Theme.green
        title: L10n.tr("Junk Cleanup", cleanup.language)
        description: cleanup.landingDescription
        actionLabel: cleanup.landingActionLabel
        inProgress: cleanup.scanning
        progress: cleanup.scanProgress * 100
        cancelAction: function() { cleanup.cancelScan() }
        onAction: cleanup.startScan()

        // The live tally while scanning, the all-clear note after a scan that found nothing. Both
        // fit the room the landing leaves: the tally keeps its heading and scrolls its rows.
        trailingFits: true
        Item {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            visible: cleanup.trailing !== ""
            implicitHeight: liveTally.visible ? liveTally.implicitHeight : note.visible ? note.implicitHeight : 0

            CleanupLiveTally {
                id: liveTally
                anchors.horizontalCenter: parent.horizontalCenter
                height: parent.height
                visible: cleanup.trailing === "tally"
                model: cleanup
            }
            CleanupAllClearNote {
                id: note
                anchors.horizontalCenter: parent.horizontalCenter
                visible: cleanup.trailing === "allClear"
                model: cleanup
            }
        }
    }

    // Built only while there are results to review.
    Loader {
        id: review
        objectName: "cleanupReview"
        anchors.fill: parent
        active: cleanup.showsReview
        // A component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
        // qmllint disable unqualified
        sourceComponent: CleanupReview {
            model: cleanup
            onCleanRequested: page.confirming = cleanup.makeRequest()
        }
        // qmllint enable unqualified
    }

    // The overlay clears its own request when it is confirmed or cancelled; the page follows.
    onConfirmingChanged: if (confirming !== null) overlay.item = confirming

    ZestConfirmOverlay {
        id: overlay
        objectName: "cleanupConfirm"
        anchors.fill: parent
        content: page.confirming !== null ? cleanup.confirmContent(page.confirming) : null
        onItemChanged: if (item === undefined || item === null) page.confirming = null
        onConfirmed: (request) => cleanup.confirm(request)
    }
}

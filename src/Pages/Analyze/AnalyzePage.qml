import QtQuick
import Brimlet
import Brimlet.Kit

// Storage Atlas: the measured top-level locations, and below them any folder the user drills
// into, shown twice — as a list with proportional bars and as a treemap. Both panes share one
// hover and one selection, held by the page's model; everything else lives in the store.
Item {
    id: page

    required property AppState appState

    AnalyzePageModel {
        id: analyze
        appState: page.appState
    }

    Component.onCompleted: analyze.shown()

    PagePlain {
        anchors.fill: parent
        maxWidth: 1080
        topPadding: 40
        horizontalPadding: 40
        scrollable: false
        fadeScrollEdges: true
        stickyHeader: AnalyzeHeader { model: analyze }

        AnalyzeListPane {
            id: listPane
            objectName: "analyzeList"
            width: 300
            height: parent.height
            model: analyze
        }
        AnalyzeTreemapPane {
            objectName: "analyzeTreemapPane"
            anchors { left: listPane.right; leftMargin: 16 + 2; right: parent.right; rightMargin: 2; top: parent.top; topMargin: 2 }
            height: parent.height - 4
            model: analyze
        }
    }
}

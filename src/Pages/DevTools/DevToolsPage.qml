import QtQuick
import Brimlet
import Brimlet.Kit

// The developer tools page: the projects the developer-project scan found, narrowed by ecosystem,
// as cards or tiles, with the selection's size beside them and the purge behind a confirmation.
// Its view state (grid or list, filter, open cards) lives in its model and starts afresh with
// each page; the folder selection is the store's.
Item {
    id: page

    required property AppState appState

    DevToolsPageModel {
        id: devTools
        appState: page.appState
    }

    // The page on screen asks for the project list; the store answers at once when it has one.
    Component.onCompleted: devTools.load()

    PagePlain {
        id: scaffold
        anchors.fill: parent
        maxWidth: 1080
        topPadding: 40
        horizontalPadding: 40
        scrollable: false
        fadeScrollEdges: true
        stickyHeader: DevToolsHeader {
            model: devTools
            onCleanRequested: overlay.open()
        }

        Item {
            width: parent.width
            height: parent.height

            Column {
                id: main
                anchors { left: parent.left; right: side.left; rightMargin: 20; top: parent.top; bottom: parent.bottom }
                spacing: 12

                DebugRibbon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    shown: devTools.debugMode
                    label: devTools.debugSummary
                    maximumWidth: parent.width
                }
                // Built anew after every scan, so it starts at the leading edge with no arrows.
                Loader {
                    id: strip
                    width: parent.width
                    height: active ? 36 : 0
                    visible: active
                    active: devTools.showsStrip
                    // A component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
                    // qmllint disable unqualified
                    sourceComponent: DevToolsStackStrip { model: devTools }
                    // qmllint enable unqualified
                }
                Item {
                    id: area
                    width: parent.width
                    height: main.height - y

                    DevToolsLoadingState {
                        anchors.fill: parent
                        visible: devTools.contentState === "loading"
                        model: devTools
                    }
                    DevToolsEmptyState {
                        anchors.fill: parent
                        visible: devTools.contentState === "empty"
                        model: devTools
                    }
                    DevToolsFilteredEmptyState {
                        anchors.fill: parent
                        visible: devTools.contentState === "filteredEmpty"
                        model: devTools
                    }
                    DevToolsProjectList {
                        anchors.fill: parent
                        visible: devTools.contentState === "projects"
                        model: devTools
                    }
                }
            }

            Column {
                id: side
                anchors { right: parent.right; top: parent.top }
                width: 280
                spacing: 16

                DevToolsSummaryCard {
                    width: parent.width
                    model: devTools
                }
            }
        }
    }

    ZestConfirmOverlay {
        id: overlay
        objectName: "devToolsConfirm"
        anchors.fill: parent
        onConfirmed: devTools.confirm()

        // The content is taken when the overlay opens, not followed afterwards.
        function open() {
            content = devTools.confirmContent()
            presented = true
        }
    }
}

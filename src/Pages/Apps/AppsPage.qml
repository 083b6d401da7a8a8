import QtQuick
import Brimlet
import Brimlet.Kit

// The applications page: the installed applications as a grid of tiles or a list of rows under a
// header with the search, the sort and the view toggle, and the selected application's details
// beside them. The model asks the store for the list each time the page is built.
Item {
    id: page

    required property AppState appState

    AppsPageModel {
        id: apps
        appState: page.appState
    }

    Item {
        id: frame
        anchors { top: parent.top; bottom: parent.bottom; bottomMargin: 40; horizontalCenter: parent.horizontalCenter }
        width: Math.min(parent.width - 80, 1080)

        Column {
            id: main
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom; right: panel.visible ? panel.left : parent.right; rightMargin: panel.visible ? 24 : 0 }

            Item { width: 1; height: 20 }
            AppsPageHeader {
                width: main.width
                model: apps
            }
            Item { width: 1; height: 14 }
            PageDebugRibbon {
                appState: page.appState
                label: apps.debugSummary
                maximumWidth: main.width
            }
            AppsContent {
                width: main.width
                height: main.height - y
                model: apps
            }
        }

        AppsDetailPanel {
            id: panel
            objectName: "appsDetailPanel"
            anchors { right: parent.right; top: parent.top; topMargin: 20; bottom: parent.bottom }
            width: 292
            visible: apps.hasDetail
            model: apps
        }
    }

    AppsFailureAlert {
        model: apps
    }
}

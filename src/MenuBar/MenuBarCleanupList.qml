import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// The tab bar, the rows of the active tab (or its empty state) fading out at both edges, and
// the strip that points to the cleanup page for what the panel holds back.
Rectangle {
    id: list

    required property MenuBarModel panel

    implicitHeight: column.implicitHeight
    radius: 12
    color: Theme.surface

    Column {
        id: column
        width: list.width

        MenuBarTabBar {
            width: parent.width
            panel: list.panel
        }
        FadeEdges {
            width: parent.width
            height: 280
            fadeTop: 16
            fadeBottom: 16
            arc: 0

            ListView {
                id: rows
                objectName: "panelRows"
                anchors.fill: parent
                visible: list.panel.activeTabHasRows
                clip: true
                topMargin: 4
                bottomMargin: 4
                boundsBehavior: Flickable.StopAtBounds
                model: list.panel.rows
                ScrollIndicator.vertical: ScrollIndicator {}
                delegate: MenuBarCleanupRow {
                    // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
                    // qmllint disable unqualified
                    width: rows.width
                    panel: list.panel
                    // qmllint enable unqualified
                }
            }
            MenuBarTabEmptyState {
                anchors { left: parent.left; right: parent.right; top: parent.top }
                visible: !list.panel.activeTabHasRows
                panel: list.panel
            }
        }
        MenuBarHeldBackNote {
            width: parent.width
            height: 32
            panel: list.panel
        }
    }
}

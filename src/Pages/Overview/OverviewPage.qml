import QtQuick
import Brimlet
import Brimlet.Kit

// The overview: the startup disk at a glance (four stats, the storage donut and the bars of its
// categories) and the newest activity entries, under a header with the one action, Refresh.
// Everything comes from the store; the stat under the pointer is the page's only state.
Item {
    id: page

    required property AppState appState

    OverviewPageModel {
        id: overview
        appState: page.appState
    }
    Component.onCompleted: overview.appeared()

    PagePlain {
        anchors.fill: parent
        maxWidth: 1080
        topPadding: 20
        horizontalPadding: 40
        scrollable: true
        fadeScrollEdges: true
        stickyHeader: OverviewHeader { model: overview }

        Column {
            width: parent ? parent.width : 0
            spacing: 16

            OverviewStats {
                width: parent.width
                model: overview
            }

            // The two chart cards side by side while each can be 380 points wide, else stacked.
            Grid {
                id: charts
                readonly property bool sideBySide: width >= 2 * 380 + 16
                readonly property real cardWidth: sideBySide ? (width - 16) / 2 : width
                width: parent.width
                columns: sideBySide ? 2 : 1
                spacing: 16

                OverviewStorageCard {
                    id: storage
                    width: charts.cardWidth
                    height: charts.sideBySide ? Math.max(implicitHeight, breakdown.implicitHeight) : implicitHeight
                    model: overview
                }
                OverviewBreakdownCard {
                    id: breakdown
                    width: charts.cardWidth
                    height: charts.sideBySide ? Math.max(implicitHeight, storage.implicitHeight) : implicitHeight
                    model: overview
                }
            }

            OverviewActivityCard {
                width: parent.width
                model: overview
            }
        }
    }
}

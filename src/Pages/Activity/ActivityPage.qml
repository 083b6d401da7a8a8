import QtQuick
import Brimlet
import Brimlet.Kit

// The activity page: the startup disk's health, the mounted volumes (from two on), the lifetime
// counters and the history feed, under a header with the health badge. It only reads: the model
// asks the store for the history and reads the volumes once each time the page is built.
Item {
    id: page

    required property AppState appState

    ActivityPageModel {
        id: activity
        appState: page.appState
    }

    PagePlain {
        anchors.fill: parent
        maxWidth: 1080
        topPadding: 20
        horizontalPadding: 40
        scrollable: true
        fadeScrollEdges: true
        stickyHeader: ActivityHeader { model: activity }

        Column {
            width: parent.width
            spacing: 16

            ActivityHealthStrip {
                width: parent.width
                model: activity
            }
            ActivityVolumesStrip {
                objectName: "activityVolumesStrip"
                width: parent.width
                visible: activity.showsVolumes
                model: activity
            }
            ActivityStatsGrid {
                width: parent.width
                model: activity
            }
            ActivityFeedCard {
                width: parent.width
                model: activity
            }
        }
    }
}

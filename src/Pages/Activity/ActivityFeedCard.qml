import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// The history feed: "Recent activity" with the net amount reclaimed, then every entry newest
// first; a progress indicator while the first load runs, the empty state when there is nothing.
GamePanel {
    id: card

    required property ActivityPageModel model

    cornerRadius: 18
    glow: true
    implicitHeight: stack.implicitHeight + 44

    Column {
        id: stack
        x: 22
        y: 22
        width: card.width - 44

        Item {
            width: parent.width
            height: Math.max(heading.implicitHeight, badge.height) + 12

            Text {
                id: heading
                anchors { left: parent.left; verticalCenter: badge.visible ? badge.verticalCenter : undefined }
                text: L10n.tr("Recent activity", card.model.language)
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 12; weight: Font.DemiBold; letterSpacing: 1.1; capitalization: Font.AllUppercase }
                color: Theme.ink3
            }
            Rectangle {
                id: badge
                objectName: "activityReclaimedBadge"
                anchors.right: parent.right
                visible: card.model.reclaimedText !== ""
                width: badgeRow.implicitWidth + 22
                height: badgeRow.implicitHeight + 10
                radius: height / 2
                color: Qt.alpha(Theme.green, 0.15)

                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: 6

                    SymbolImage {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "arrow.down.circle"
                        edge: 12
                        weight: Font.DemiBold
                        color: Theme.green
                    }
                    Text {
                        text: card.model.reclaimedText
                        textFormat: Text.PlainText
                        font { family: Theme.fontFamily; pixelSize: 12; weight: Font.DemiBold }
                        color: Theme.green
                    }
                }
            }
        }

        Item {
            objectName: "activityFeedLoading"
            visible: card.model.feedState === "loading"
            width: parent.width
            height: visible ? spinner.height + 96 : 0

            BusyIndicator {
                id: spinner
                anchors.centerIn: parent
                width: 24
                height: 24
                running: parent.visible
            }
        }

        Item {
            objectName: "activityFeedEmpty"
            visible: card.model.feedState === "empty"
            width: parent.width
            height: visible ? empty.implicitHeight + 40 : 0

            SEmptyState {
                id: empty
                y: 20
                width: parent.width
                symbol: "tray"
                title: L10n.tr("No activity yet", card.model.language)
                description: L10n.tr("Cleans, uninstalls and optimizations will show up here.", card.model.language)
            }
        }

        Column {
            objectName: "activityFeed"
            visible: card.model.feedState === "list"
            width: parent.width

            Repeater {
                model: card.model.feed
                ActivityEventRow {
                    width: parent ? parent.width : 0
                }
            }
        }
    }
}

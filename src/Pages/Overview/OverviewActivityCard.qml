import QtQuick
import Brimlet
import Brimlet.Kit

// "Recent Activity": the five newest history entries, or a note while there are none, and the
// link to the whole history on the activity page.
GamePanel {
    id: card

    required property OverviewPageModel model

    cornerRadius: 18
    implicitHeight: content.y + content.height + 20

    Column {
        id: content
        x: 20
        y: 20
        width: card.width - 40
        spacing: 4

        Item {
            width: parent.width
            height: heading.height + 4

            OverviewCardHeader {
                id: heading
                title: L10n.tr("Recent Activity", card.model.language)
                subtitle: L10n.tr("Your last few cleanup runs", card.model.language)
            }

            KitControl {
                objectName: "overviewViewAll"
                anchors { right: parent.right; top: heading.top }
                width: link.width
                height: link.height
                focusRadius: 4
                Accessible.name: L10n.tr("View all", card.model.language)
                onTriggered: card.model.viewAll()

                Row {
                    id: link
                    spacing: 4

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.tr("View all", card.model.language)
                        textFormat: Text.PlainText
                        font { family: Theme.fontFamily; pixelSize: 12; weight: Font.DemiBold }
                        color: Theme.accent
                    }
                    SymbolImage {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 12
                        height: 12
                        symbol: "arrow.down.circle"
                        edge: 10
                        weight: Font.DemiBold
                        rotation: -90
                        color: Theme.accent
                    }
                }
            }
        }

        Text {
            objectName: "overviewNoActivity"
            visible: card.model.activityEmpty
            width: parent.width
            topPadding: 24
            bottomPadding: 24
            text: L10n.tr("No activity yet — run a scan to get started.", card.model.language)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font { family: Theme.fontFamily; pixelSize: 13 }
            color: Theme.ink3
        }

        Column {
            objectName: "overviewActivityRows"
            visible: !card.model.activityEmpty
            width: parent.width

            Repeater {
                model: card.model.activity

                OverviewActivityRow {
                    width: parent ? parent.width : 0
                }
            }
        }
    }
}

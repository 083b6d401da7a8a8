import QtQuick
import Brimlet
import Brimlet.Kit

// "Storage": the donut of the four categories and the free space, the used percentage in its
// middle, and beside it the legend with each part's size.
GamePanel {
    id: card

    required property OverviewPageModel model
    readonly property var colors: [Theme.chart1, Theme.chart2, Theme.chart3, Theme.chart4, Theme.hairline]

    cornerRadius: 18
    implicitHeight: body.y + body.height + 20

    OverviewCardHeader {
        id: heading
        x: 20
        y: 20
        title: L10n.tr("Storage", card.model.language)
        subtitle: L10n.tr("Breakdown across your disk", card.model.language)
    }

    Item {
        id: body
        x: 20
        y: heading.y + heading.height + 14
        width: card.width - 40
        height: 148

        StorageDonut {
            id: donut
            objectName: "storageDonut"
            width: 148
            height: 148
            values: card.model.sliceValues
            colors: card.colors

            Column {
                anchors.centerIn: parent
                spacing: 2

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: card.model.percentText
                    textFormat: Text.PlainText
                    font { family: Theme.roundedFontFamily; pixelSize: 24; weight: Font.DemiBold; letterSpacing: -0.4 }
                    color: Theme.ink
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: L10n.tr("used", card.model.language)
                    textFormat: Text.PlainText
                    font { family: Theme.fontFamily; pixelSize: 12 }
                    color: Theme.ink3
                }
            }
        }

        Column {
            anchors { left: donut.right; leftMargin: 20; right: parent.right; verticalCenter: parent.verticalCenter }
            spacing: 10

            Repeater {
                model: card.model.slices

                Item {
                    id: row

                    required property string label
                    required property string sizeText
                    required property int slot

                    width: parent ? parent.width : 0
                    height: Math.max(name.implicitHeight, size.implicitHeight)

                    Rectangle {
                        id: swatch
                        anchors.verticalCenter: parent.verticalCenter
                        width: 10
                        height: 10
                        radius: 3
                        color: row.slot >= 0 ? Theme.charts[row.slot] : Theme.hairline
                    }
                    Text {
                        id: name
                        anchors { left: swatch.right; leftMargin: 10; right: size.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
                        text: row.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font { family: Theme.fontFamily; pixelSize: 13 }
                        color: Theme.ink2
                    }
                    Text {
                        id: size
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        text: row.sizeText
                        textFormat: Text.PlainText
                        font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
                        color: Theme.ink
                    }
                }
            }
        }
    }
}

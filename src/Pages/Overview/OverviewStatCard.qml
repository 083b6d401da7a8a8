import QtQuick
import Brimlet
import Brimlet.Kit

// One stat: its title and icon badge, the figure, and below it the delta with an arrow, green and
// pointing up for good news, grey and pointing down otherwise. Lifts a little under the pointer.
Item {
    id: card

    required property string title
    required property string value
    required property string delta
    required property bool deltaUp
    required property string symbol
    required property int slot
    required property OverviewPageModel overview

    readonly property color tint: Theme.charts[((slot % 5) + 5) % 5]
    readonly property bool hovered: overview.hoveredStat === title

    implicitHeight: 116
    height: 116
    scale: hovered ? 1.006 : 1
    Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }

    SoftShadow {
        anchors { fill: parent; margins: -5; topMargin: -3; bottomMargin: -7 }
        blurRadius: 5
        cornerRadius: 16 + 5
        color: "black"
        opacity: card.hovered ? 0.1 : 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
    }

    GamePanel {
        anchors.fill: parent
        cornerRadius: 16

        // 16 points on the sides; a little less above and between, so the delta fits the 116.
        Column {
            x: 16
            y: 14
            width: card.width - 32
            spacing: 6

            Item {
                width: parent.width
                height: badge.height

                Text {
                    anchors { left: parent.left; right: badge.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    text: card.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font { family: Theme.fontFamily; pixelSize: 12; weight: Font.DemiBold; letterSpacing: 0.8; capitalization: Font.AllUppercase }
                    color: Theme.ink3
                }
                Rectangle {
                    id: badge
                    anchors.right: parent.right
                    width: 28
                    height: 28
                    radius: 14
                    color: Qt.alpha(card.tint, 0.22)

                    SymbolImage {
                        anchors.centerIn: parent
                        width: 16
                        height: 16
                        symbol: card.symbol
                        edge: 13
                        weight: Font.Bold
                        color: card.tint
                    }
                }
            }

            SRollingText {
                objectName: "statValue"
                width: parent.width
                height: 32
                text: card.value
                font { family: Theme.roundedFontFamily; pixelSize: 28; weight: Font.Bold; letterSpacing: -0.6 }
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 20
                color: Theme.ink
            }

            Row {
                visible: card.delta !== ""
                spacing: 4

                SymbolImage {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 13
                    height: 13
                    symbol: "arrow.down.circle"
                    edge: 11
                    weight: Font.DemiBold
                    rotation: card.deltaUp ? 180 : 0
                    color: card.deltaUp ? Theme.green : Theme.ink3
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.delta
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    font { family: Theme.fontFamily; pixelSize: 13 }
                    color: Theme.ink3
                }
            }
        }
    }

    HoverHandler {
        id: pointer
        onHoveredChanged: pointer.hovered ? card.overview.enterStat(card.title) : card.overview.leaveStat(card.title)
    }
}

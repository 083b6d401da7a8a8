import QtQuick
import Brimlet
import Brimlet.Kit

// One mounted volume: a small usage ring, its name with a startup or external badge, its file
// system, a capacity bar and its used, total and free sizes. Ring, bar and badge share one colour.
Item {
    id: tile

    required property string mountPath
    required property string name
    required property string filesystem
    required property real percent
    required property string percentText
    required property string tone
    required property string badge
    required property string badgeText
    required property string usedText
    required property string ofTotalText
    required property string freeText
    required property ActivityPageModel activity

    readonly property color usageColor: Theme[tile.tone]

    implicitWidth: Math.max(300, row.implicitWidth + 28)
    implicitHeight: row.implicitHeight + 24

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Qt.alpha(Theme.surface2, 0.6)
        border { width: 1; color: Theme.hairline }
    }

    Row {
        id: row
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40

            UsageRing {
                anchors { fill: parent; margins: -inset }
                inset: 2
                lineWidth: 4
                fraction: tile.percent / 100
                trackColor: Theme.hover
                startColor: tile.usageColor
                endColor: tile.usageColor
            }
            Text {
                anchors.centerIn: parent
                text: tile.percentText
                textFormat: Text.PlainText
                font { family: Theme.roundedFontFamily; pixelSize: 11; weight: Font.DemiBold }
                color: Theme.ink
            }
        }

        Column {
            spacing: 3

            Row {
                spacing: 6

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: tile.name
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
                    color: Theme.ink
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: tile.badge !== ""
                    width: badgeLabel.implicitWidth + 12
                    height: badgeLabel.implicitHeight + 4
                    radius: height / 2
                    color: tile.badge === "startup" ? Theme.accentSoft : Theme.blueSoft

                    Text {
                        id: badgeLabel
                        anchors.centerIn: parent
                        text: tile.badgeText
                        textFormat: Text.PlainText
                        font { family: Theme.fontFamily; pointSize: 7.125; weight: Font.DemiBold; letterSpacing: 0.6; capitalization: Font.AllUppercase }  // 9.5 px in points (96 dpi logical)
                        color: tile.badge === "startup" ? Theme.accent : Theme.blue
                    }
                }
            }
            Text {
                text: tile.filesystem
                textFormat: Text.PlainText
                maximumLineCount: 1
                font { family: Theme.fontFamily; pixelSize: 11 }
                color: Theme.ink3
            }
            Item {
                width: 180
                height: 8

                Rectangle {
                    y: 3
                    width: parent.width
                    height: 5
                    radius: 2.5
                    color: Theme.hover
                }
                Rectangle {
                    y: 3
                    width: parent.width * tile.percent / 100
                    height: 5
                    radius: 2.5
                    color: tile.usageColor
                }
            }
            Row {
                spacing: 6

                Text {
                    id: used
                    text: tile.usedText
                    textFormat: Text.PlainText
                    font { family: Theme.roundedFontFamily; pixelSize: 11; weight: Font.DemiBold }
                    color: Theme.ink
                }
                Text {
                    anchors.baseline: used.baseline
                    text: tile.ofTotalText
                    textFormat: Text.PlainText
                    font { family: Theme.fontFamily; pixelSize: 11 }
                    color: Theme.ink3
                }
                Text {
                    anchors.baseline: used.baseline
                    text: L10n.tr("·", tile.activity.language)
                    textFormat: Text.PlainText
                    font { family: Theme.fontFamily; pixelSize: 11 }
                    color: Qt.alpha(Theme.ink3, 0.6)
                }
                Text {
                    anchors.baseline: used.baseline
                    text: tile.freeText
                    textFormat: Text.PlainText
                    font { family: Theme.fontFamily; pixelSize: 11 }
                    color: Theme.ink3
                }
            }
        }
    }
}

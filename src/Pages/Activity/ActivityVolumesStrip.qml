import QtQuick
import Brimlet
import Brimlet.Kit

// "Disks & partitions": one card per mounted volume in a row that scrolls sideways.
GamePanel {
    id: strip

    required property ActivityPageModel model

    cornerRadius: 16
    glow: true
    implicitHeight: stack.implicitHeight + 32

    Column {
        id: stack
        x: 16
        y: 16
        width: strip.width - 32
        spacing: 10

        Row {
            spacing: 8

            Text {
                id: heading
                text: L10n.tr("Disks & partitions", strip.model.language)
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 11; weight: Font.DemiBold; letterSpacing: 1; capitalization: Font.AllUppercase }
                color: Theme.ink3
            }
            Text {
                objectName: "activityVolumeCount"
                anchors.baseline: heading.baseline
                text: strip.model.volumeCountText
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 11; weight: Font.DemiBold }
                color: Qt.alpha(Theme.ink3, 0.7)
            }
        }

        Flickable {
            objectName: "activityVolumes"
            width: parent.width
            height: cards.implicitHeight
            contentWidth: cards.implicitWidth
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Row {
                id: cards
                spacing: 12

                Repeater {
                    model: strip.model.volumes
                    ActivityVolumeTile {}
                }
            }
        }
    }
}

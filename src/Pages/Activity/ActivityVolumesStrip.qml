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
            id: volumes
            objectName: "activityVolumes"
            width: parent.width
            height: cards.implicitHeight
            contentWidth: cards.implicitWidth
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            // The keyboard scrolls the row a card at a time, when there is more than fits.
            readonly property real step: 172
            activeFocusOnTab: contentWidth > width
            Accessible.role: Accessible.List
            Accessible.name: heading.text
            Keys.onRightPressed: scrollTo(contentX + step)
            Keys.onLeftPressed: scrollTo(contentX - step)
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Home || event.key === Qt.Key_End) {
                    scrollTo(event.key === Qt.Key_Home ? 0 : contentWidth)
                    event.accepted = true
                }
            }
            function scrollTo(x) {
                contentX = Math.max(0, Math.min(contentWidth - width, x))
            }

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

    // Outside the row, which clips what it holds.
    FocusRing {
        target: volumes
        x: stack.x - 3
        y: stack.y + volumes.y - 3
        width: volumes.width + 6
        height: volumes.height + 6
        anchors.fill: undefined
        cornerRadius: 12
    }
}

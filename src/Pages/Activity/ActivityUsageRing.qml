import QtQuick
import Brimlet
import Brimlet.Kit

// The startup disk's usage ring: the share used as an arc from twelve o'clock that glows in the
// verdict's colour, with the percentage in its middle. A new share moves the arc over 0.6 s.
Item {
    id: ring

    required property ActivityPageModel model
    required property color healthColor
    property real edge: 96
    property real shownFraction: model.ringFraction

    width: edge
    height: edge

    Behavior on shownFraction { NumberAnimation { duration: 600; easing.type: Easing.OutQuad } }

    UsageRing {
        objectName: "activityUsageRing"
        anchors { fill: parent; margins: -inset }
        inset: 16
        lineWidth: 9
        fraction: ring.shownFraction
        trackColor: Theme.hover
        startColor: Theme.accent
        endColor: ring.healthColor
        glowColor: Qt.alpha(ring.healthColor, 0.35)
        glowRadius: 6
    }

    Column {
        anchors.centerIn: parent

        Text {
            objectName: "activityUsedPercent"
            anchors.horizontalCenter: parent.horizontalCenter
            text: ring.model.usedPercentText
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 21; weight: Font.DemiBold; letterSpacing: -0.4 }
            color: Theme.ink
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: L10n.tr("used", ring.model.language)
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 11 }
            color: Theme.ink3
        }
    }
}

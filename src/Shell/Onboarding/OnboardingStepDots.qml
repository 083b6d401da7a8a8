import QtQuick
import Brimlet
import Brimlet.Kit

// Where the flow stands: a long gradient capsule for the current step, accent dots for the steps
// behind it and hairline dots for those ahead. Not controls.
Row {
    id: dots

    required property OnboardingViewModel flow

    spacing: 8

    Repeater {
        model: dots.flow.steps
        Item {
            id: dot
            required property int index
            required property OnboardingViewModel flow
            readonly property bool current: index === flow.step
            readonly property bool before: index < flow.step

            objectName: "stepDot" + index
            width: current ? 28 : 10
            height: 10
            Behavior on width { NumberAnimation { duration: 380; easing.type: Easing.OutBack; easing.overshoot: 0.6 } }

            SoftShadow {
                anchors { fill: parent; margins: -8; topMargin: 2 - 8; bottomMargin: -2 - 8 }
                blurRadius: 8
                cornerRadius: 5
                color: Qt.alpha(Theme.accent, 0.55)
                opacity: dot.current ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 380; easing.type: Easing.OutCubic } }
            }
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: dot.before ? Qt.alpha(Theme.accent, 0.42) : Theme.hairline
                Behavior on color { ColorAnimation { duration: 380; easing.type: Easing.OutCubic } }
            }
            DiagonalGradient {
                anchors.fill: parent
                radius: height / 2
                colors: [Theme.accentStrong, Theme.accent, Theme.accentPressed]
                opacity: dot.current ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 380; easing.type: Easing.OutCubic } }
            }
        }
    }
}

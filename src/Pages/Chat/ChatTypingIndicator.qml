import QtQuick
import Brimlet.Kit

// Three dots whose brightness ripples left to right while a reply is coming in. The clock
// starts from zero each time the indicator is shown.
Row {
    id: dots

    property real t: 0  // seconds since the indicator was last shown
    property real shownAt: Date.now()

    spacing: 5
    onVisibleChanged: {
        dots.t = 0
        dots.shownAt = Date.now()
    }

    Timer {
        interval: 60
        repeat: true
        running: dots.visible
        onTriggered: dots.t = (Date.now() - dots.shownAt) / 1000
    }
    Repeater {
        model: 3
        // The delegate reaches this file's root, which Qt 6.4's qmllint cannot follow.
        // qmllint disable unqualified
        delegate: Rectangle {
            required property int index
            anchors.verticalCenter: parent.verticalCenter
            width: 6; height: 6; radius: 3
            color: Theme.ink3
            opacity: 0.35 + 0.55 * (Math.sin(2.4 * dots.t - 0.5 * index) + 1) / 2
        }
        // qmllint enable unqualified
    }
}

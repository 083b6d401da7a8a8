import QtQuick
// Debian's Qt5Compat lacks the effects' private type file, which qmllint looks for.
// qmllint disable import
import Qt5Compat.GraphicalEffects
// qmllint enable import
import Brimlet
import Brimlet.Kit

// The panel's wide button: one or two lines on a rounded fill, with an activity ring while busy
// or the countdown ring and strip while a two-tap clean is armed. It grows a shadow and brightens
// under the pointer and shrinks a little while held.
KitControl {
    id: button

    required property string title
    required property string subtitle
    // One colour for a solid fill, several for a gradient from the top-leading corner.
    required property var fill
    required property color ink
    required property bool busy
    // The fraction of the countdown still to run; below 0 when none runs.
    required property real countdownProgress
    readonly property bool counting: countdownProgress >= 0
    readonly property bool lifted: hovered && !blocked

    implicitHeight: Math.max(40, lines.implicitHeight + 12)
    Accessible.name: subtitle === "" ? title : title + ", " + subtitle
    scale: pressed && !blocked ? 0.985 : 1
    Behavior on scale { NumberAnimation { duration: 100; easing.type: Easing.OutCubic } }

    Repeater {
        // Blur radius, offset and whether it is the hover shadow; the two cross-fade.
        model: [[4, 1, false], [8, 3, true]]
        delegate: SoftShadow {
            required property var modelData
            // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
            // qmllint disable unqualified
            anchors {
                fill: face
                margins: -modelData[0]
                topMargin: modelData[1] - modelData[0]
                bottomMargin: -modelData[1] - modelData[0]
            }
            blurRadius: modelData[0]
            cornerRadius: 10 + modelData[0]
            color: Qt.rgba(0, 0, 0, 0.18)
            opacity: modelData[2] === button.lifted ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 160; easing.type: Easing.OutCubic } }
            // qmllint enable unqualified
        }
    }

    Item {
        id: face
        anchors.fill: parent
        // The countdown strip runs along the bottom edge, inside the rounded corners.
        layer.enabled: button.counting && GraphicsInfo.api !== GraphicsInfo.Software
        // qmllint disable unqualified
        layer.effect: OpacityMask { maskSource: shape }
        // qmllint enable unqualified

        Rectangle {
            // Soft fills are translucent: they lie on the panel's own colour, not on the shadow.
            anchors.fill: parent
            radius: 10
            color: Theme.canvas
        }
        DiagonalGradient {
            anchors.fill: parent
            radius: 10
            colors: button.fill
        }
        Rectangle {
            // The brightening under the pointer.
            anchors.fill: parent
            radius: 10
            color: "white"
            opacity: button.lifted && !button.pressed ? (button.fill.length > 1 ? 0.04 : 0.03) : 0
            Behavior on opacity { NumberAnimation { duration: 160; easing.type: Easing.OutCubic } }
        }
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: "transparent"
            border { width: 0.5; color: Qt.rgba(1, 1, 1, 0.12) }
        }
        Rectangle {
            objectName: "countdownStrip"
            anchors { left: parent.left; bottom: parent.bottom }
            visible: button.counting
            width: Math.max(0, button.countdownProgress) * parent.width
            height: 2.5
            color: Qt.alpha(button.ink, 0.55)
        }
    }
    Rectangle {
        id: shape
        anchors.fill: parent
        radius: 10
        visible: false
    }

    RingTimer {
        id: indicator
        objectName: "countdownRing"
        anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
        width: 16
        height: 16
        visible: button.busy || button.counting
        // Busy: a quarter arc that spins; counting: the time still to run.
        progress: button.busy ? 0.25 : button.countdownProgress
        color: button.ink

        RotationAnimation on rotation {
            running: button.busy && !Theme.reduceMotion
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
        }
    }
    Column {
        id: lines
        anchors {
            left: parent.left
            right: parent.right
            leftMargin: indicator.visible ? 14 + 16 + 8 : 14
            rightMargin: indicator.visible ? 14 + 16 + 8 : 14
            verticalCenter: parent.verticalCenter
        }
        spacing: 1

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: button.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
            color: button.ink
        }
        Text {
            width: parent.width
            visible: button.subtitle !== ""
            horizontalAlignment: Text.AlignHCenter
            text: button.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font { family: Theme.fontFamily; pixelSize: 10 }
            color: Qt.alpha(button.ink, 0.75)
        }
    }
}

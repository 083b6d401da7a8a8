import QtQuick
import Brimlet.Kit

// The indeterminate progress mark: three quarters of a ring turning once a second, in `color`.
Item {
    id: root

    property color color: Theme.ink2
    property real lineWidth: Math.max(1.5, width / 8)

    implicitWidth: 16
    implicitHeight: 16
    Accessible.role: Accessible.Animation

    Canvas {
        id: ring
        anchors.fill: parent
        onPaint: {
            const context = getContext("2d")
            context.reset()
            context.lineWidth = root.lineWidth
            context.lineCap = "round"
            context.strokeStyle = root.color
            const r = Math.min(width, height) / 2 - root.lineWidth
            context.beginPath()
            context.arc(width / 2, height / 2, Math.max(0, r), 0, Math.PI * 1.5)
            context.stroke()
        }
        Connections {
            target: root
            function onColorChanged() { ring.requestPaint() }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: root.visible
        }
    }
}

import QtQuick
import Brimlet.Kit

// The translucent card background: a rounded rectangle, or a capsule when `capsule` is set
// (then `cornerRadius` is ignored). A thin veil stands in for the frosted material, with the
// surface colour at 80 % over it and a hairline border inside the edge.
Item {
    id: root

    property real cornerRadius: 12
    property bool capsule: false
    readonly property real shapeRadius: capsule ? Math.min(width, height) / 2 : Math.min(cornerRadius, Math.min(width, height) / 2)

    Rectangle {
        anchors.fill: parent
        radius: root.shapeRadius
        color: Theme.isDark ? Qt.rgba(0.16, 0.16, 0.18, 0.35) : Qt.rgba(1, 1, 1, 0.45)
    }
    Rectangle {
        anchors.fill: parent
        radius: root.shapeRadius
        color: Qt.alpha(Theme.surface, 0.8)
        border { width: 1; color: Theme.hairline }
    }
}

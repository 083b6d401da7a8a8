import QtQuick
import Brimlet
import Brimlet.Kit

// A round icon button of a tile (26 pt, ringed, on the second surface) or a row (30 pt, on the
// hover tint).
KitControl {
    id: button

    required property string icon
    required property color tint
    property bool onTile: true
    signal action()

    implicitWidth: onTile ? 26 : 30
    implicitHeight: implicitWidth
    hitMask: disc
    onTriggered: action()

    Rectangle {
        id: disc
        anchors.fill: parent
        radius: width / 2
        color: button.onTile ? Theme.surface2 : Theme.hover
        border { width: button.onTile ? 1 : 0; color: Theme.hairline }
    }
    TkIconView {
        anchors.centerIn: parent
        icon: button.icon
        size: button.onTile ? 12 : 13
        weight: button.onTile ? Font.DemiBold : Font.Medium
        color: button.tint
    }
}

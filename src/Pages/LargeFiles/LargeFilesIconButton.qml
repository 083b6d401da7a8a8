import QtQuick
import Brimlet
import Brimlet.Kit

// A round icon button of a tile (26 pt, ringed, on the second surface) or a row (30 pt, on the
// hover tint).
KitControl {
    id: button

    required property string symbol
    required property color tint
    property bool forTile: true
    signal action()

    implicitWidth: forTile ? 26 : 30
    implicitHeight: implicitWidth
    hitMask: disc
    onTriggered: action()

    Rectangle {
        id: disc
        anchors.fill: parent
        radius: width / 2
        color: button.forTile ? Theme.surface2 : Theme.hover
        border { width: button.forTile ? 1 : 0; color: Theme.hairline }
    }
    SymbolImage {
        anchors.centerIn: parent
        symbol: button.symbol
        edge: button.forTile ? 12 : 13
        weight: button.forTile ? Font.DemiBold : Font.Medium
        color: button.tint
    }
}

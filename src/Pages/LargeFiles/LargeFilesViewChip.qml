import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// One chip of the view toggle: its icon, bolder and on a circle while active; its name as the
// tooltip and for screen readers.
KitControl {
    id: chip

    required property string symbol
    required property bool active
    required property string label
    signal action()

    implicitWidth: 30
    implicitHeight: 30
    Accessible.name: label
    onTriggered: action()
    ToolTip.visible: hovered
    ToolTip.delay: 600
    ToolTip.text: label

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: chip.active ? Theme.hover : "transparent"
    }
    SymbolImage {
        anchors.centerIn: parent
        symbol: chip.symbol
        edge: 13
        weight: chip.active ? Font.DemiBold : Font.Normal
        color: chip.active ? Theme.ink : Theme.ink3
    }
}

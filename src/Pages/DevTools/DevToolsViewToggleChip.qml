import QtQuick
import QtQuick.Controls
import Brimlet.Kit

// One round chip of the view switch: its icon, a soft disc while it is the view shown.
KitControl {
    id: chip

    property string symbol: ""
    property bool active: false
    property string help: ""
    signal action()

    implicitWidth: 30
    implicitHeight: 30
    Accessible.name: help
    onTriggered: action()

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
    ToolTip {
        visible: chip.hovered && chip.help !== ""
        delay: 500
        text: chip.help
    }
}

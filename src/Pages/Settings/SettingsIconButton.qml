import QtQuick
import QtQuick.Controls
import Brimlet.Kit

// A borderless symbol button with a tooltip.
KitControl {
    id: button

    property string symbol
    property string tip
    signal action()

    implicitWidth: 26
    implicitHeight: 26
    Accessible.name: tip
    ToolTip.visible: hovered && tip !== ""
    ToolTip.delay: 600
    ToolTip.text: tip
    onTriggered: action()

    SymbolImage {
        anchors.centerIn: parent
        symbol: button.symbol
        edge: 12
        weight: Font.DemiBold
        color: button.hovered ? Theme.ink2 : Theme.ink3
    }
}

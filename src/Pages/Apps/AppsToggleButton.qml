import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// One button of the view toggle: its icon, on a filled circle while active.
Item {
    id: button

    required property string symbol
    required property bool active
    required property string tip
    signal clicked()

    implicitWidth: 30
    implicitHeight: 30
    Accessible.role: Accessible.Button
    Accessible.name: button.tip

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: button.active ? Theme.surface : "transparent"
        border { width: button.active ? 1 : 0; color: Theme.hairline }
    }
    SymbolImage {
        anchors.centerIn: parent
        width: 15
        height: 15
        symbol: button.symbol
        edge: 13
        weight: button.active ? Font.DemiBold : Font.Normal
        color: button.active ? Theme.ink : Theme.ink3
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
    ToolTip.visible: mouse.containsMouse
    ToolTip.text: button.tip
    ToolTip.delay: 600
}

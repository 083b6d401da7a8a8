import QtQuick
import Brimlet
import Brimlet.Kit

// A category's tri-state box: the kit's tick box for none and all, a filled minus for some.
Item {
    id: box

    // "none", "some" or "all"
    required property string selection
    signal action()

    implicitWidth: 16
    implicitHeight: 16
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: selection === "all"

    SCheckbox {
        anchors.fill: parent
        visible: box.selection !== "some"
        checked: box.selection === "all"
        onAction: box.action()
    }

    KitControl {
        anchors.fill: parent
        visible: box.selection === "some"
        onTriggered: box.action()

        Rectangle {
            anchors.fill: parent
            radius: 4
            color: Theme.accent
        }
        SymbolImage {
            anchors.centerIn: parent
            symbol: "minus"
            edge: 10
            weight: Font.Bold
            color: Theme.onAccent
        }
    }
}

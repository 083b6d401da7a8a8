import QtQuick
import Brimlet.Kit

// A 16-point tick box. Pressing it asks the caller through `action`; it never flips `checked`
// itself.
KitControl {
    id: root

    property bool checked: false
    signal action()
    focusRadius: 4

    implicitWidth: 16
    implicitHeight: 16
    Accessible.checkable: true
    Accessible.checked: checked
    onTriggered: action()

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: root.checked ? Theme.accent : "transparent"
        border {
            width: 2
            color: root.checked ? Theme.accent : root.hovered ? Theme.ink3 : Qt.alpha(Theme.ink3, 0.4)
        }
        Behavior on border.color {
            enabled: !root.checked
            ColorAnimation { duration: 150; easing.type: Easing.OutCubic }
        }
    }

    SymbolImage {
        anchors.centerIn: parent
        visible: root.checked
        symbol: "checkmark"
        edge: 10
        weight: Font.Bold
        color: Theme.onAccent
    }
}

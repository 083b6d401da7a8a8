import QtQuick
import Brimlet.Kit

// A 36 × 20 switch. Pressing it calls `action` with the opposite of `checked`; the knob moves only
// when the caller passes the new value back in.
KitControl {
    id: root

    property bool checked: false
    signal action(bool value)
    focusRadius: height / 2

    implicitWidth: 36
    implicitHeight: 20
    Accessible.checkable: true
    Accessible.checked: checked
    onTriggered: action(!checked)

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.checked ? Theme.accent : Theme.surface2
        border { width: 1; color: root.checked ? "transparent" : Theme.hairline }
        Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.OutCubic } }
        Behavior on border.color { ColorAnimation { duration: 200; easing.type: Easing.OutCubic } }
    }

    Item {
        id: knob
        objectName: "toggleKnob"
        width: 16
        height: 16
        x: root.checked ? 18 : 2
        anchors.verticalCenter: parent.verticalCenter
        Behavior on x { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

        SoftShadow {
            anchors { fill: parent; margins: -1; topMargin: -0.5; bottomMargin: -1.5 }
            blurRadius: 1
            cornerRadius: width
            color: Qt.rgba(0, 0, 0, 0.15)
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "white"
        }
    }
}

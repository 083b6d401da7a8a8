import QtQuick
import Brimlet.Kit

// What the kit's pressable controls share: pointer hover and press, Space and Return from the
// keyboard and the accessibility press. None of them reaches `triggered` while `blocked`.
Item {
    id: control

    property bool blocked: false
    readonly property alias hovered: area.containsMouse
    readonly property alias pressed: area.pressed
    readonly property alias mouseArea: area
    property alias hitMask: area.containmentMask
    signal triggered()

    function activate() {
        if (!control.blocked)
            control.triggered()
    }

    activeFocusOnTab: enabled && !blocked
    Accessible.role: Accessible.Button
    Accessible.onPressAction: control.activate()
    Keys.onSpacePressed: control.activate()
    Keys.onReturnPressed: control.activate()
    Keys.onEnterPressed: control.activate()

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: control.blocked ? Qt.ArrowCursor : Qt.PointingHandCursor
        onClicked: control.activate()
    }
}

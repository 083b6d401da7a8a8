import QtQuick
import Brimlet.Kit

// What the kit's pressable controls share: pointer hover and press, Space and Return from the
// keyboard, the focus ring and the accessibility press. None of them reaches `triggered` while
// `blocked`.
Item {
    id: control

    property bool blocked: false
    // The corners of the control's shape, for the ring to follow.
    property alias focusRadius: ring.cornerRadius
    readonly property alias hovered: area.containsMouse
    readonly property alias pressed: area.pressed
    readonly property alias mouseArea: area
    property alias hitMask: area.containmentMask
    // Off where Return must stay inert (a confirmation's buttons): Space still presses.
    property bool returnActivates: true
    signal triggered()

    function activate() {
        if (!control.blocked)
            control.triggered()
    }

    // Qt refuses to take a control out of the tab chain while it holds the focus, so a focused
    // control that stops taking presses hands the focus on first.
    readonly property bool takesFocus: enabled && !blocked
    activeFocusOnTab: true
    Component.onCompleted: activeFocusOnTab = takesFocus
    onTakesFocusChanged: {
        if (!takesFocus && activeFocus)
            passFocusOn()
        activeFocusOnTab = takesFocus
    }
    // A control turned off has already lost the focus by then: Qt drops it as it disables the
    // item. It still goes on to the next control.
    onActiveFocusChanged: if (!activeFocus && !enabled) passFocusOn()

    function passFocusOn() {
        const next = nextItemInFocusChain(true)
        if (next && next !== control)
            next.forceActiveFocus(Qt.TabFocusReason)
        else
            focus = false
    }
    Accessible.role: Accessible.Button
    Accessible.onPressAction: control.activate()
    Keys.onSpacePressed: control.activate()
    Keys.onReturnPressed: event => control.pressByReturn(event)
    Keys.onEnterPressed: event => control.pressByReturn(event)

    function pressByReturn(event: KeyEvent) {
        if (control.returnActivates)
            control.activate()
        else
            event.accepted = false
    }

    FocusRing {
        id: ring
        target: control
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: control.blocked ? Qt.ArrowCursor : Qt.PointingHandCursor
        onClicked: control.activate()
    }
}

import QtQuick
import Brimlet.Kit

// Spins a symbol while `active`, one eased turn after another, and sets it upright when it stops.
// Used as `SymbolRotation on rotation { active: … }`.
RotationAnimation {
    id: spin

    property bool active: false

    running: active
    loops: Animation.Infinite
    from: 0
    to: 360
    duration: 1100
    easing.type: Easing.InOutCubic
    onRunningChanged: if (!running && spin.target) spin.target.rotation = 0
}

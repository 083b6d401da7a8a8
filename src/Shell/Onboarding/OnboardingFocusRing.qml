import QtQuick
import Brimlet.Kit

// The outline around a control of the flow, its parent, while it has the keyboard's focus.
Rectangle {
    required property Item target

    x: -3
    y: -3
    width: target.width + 6
    height: target.height + 6
    z: -1
    color: "transparent"
    border { width: 2; color: Qt.alpha(Theme.accent, 0.8) }
    visible: target.activeFocus
}

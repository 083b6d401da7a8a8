import QtQuick
import Brimlet.Kit

// The kit's focus look: the accent at half opacity, 2 points wide and 3 points out around
// `shape` (the parent unless a sibling draws the control), shown while `target` holds the focus
// the keyboard gave it.
Rectangle {
    required property Item target
    property Item shape: parent
    property real cornerRadius: 8

    anchors { fill: shape; margins: -3 }
    z: 100
    radius: cornerRadius + 3
    color: "transparent"
    border { width: 2; color: Qt.alpha(Theme.accent, 0.5) }
    objectName: "focusRing"
    // The singleton first: it starts watching keys when first read, which must come before the
    // first Tab of the session rather than in answer to it.
    visible: KeyboardFocus.visible && target !== null && target.activeFocus
}

import QtQuick
import Brimlet.Kit

// The backdrop of a window: the theme's canvas colour with the chosen background pattern over it.
Rectangle {
    id: root

    // An AppBackground raw value; the store binds its `background` here.
    property string background: "spotlight"

    color: Theme.canvas

    BackgroundPattern {
        anchors.fill: parent
        style: root.background
        colorScheme: Theme.scheme
        accent: Theme.accent
    }
}

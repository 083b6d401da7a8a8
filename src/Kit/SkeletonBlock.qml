import QtQuick
import Brimlet.Kit

// One placeholder shape of the skeleton loaders: a rounded block in the hover tint with a soft
// light band sweeping across it, still under Reduce Motion. The band is part of the block's own
// fill, so it never shows outside the rounded shape.
Rectangle {
    id: block

    objectName: "skeletonBlock"
    // Where the band's leading edge is, in widths of the block: from -0.3 until it has left at 1.3.
    property real phase
    readonly property bool sweeping: !Theme.reduceMotion
    readonly property color base: Theme.hover
    readonly property color lit: Qt.tint(Theme.hover, Qt.rgba(1, 1, 1, 0.14))

    function at(position) { return Math.max(0, Math.min(1, position)) }

    color: base
    gradient: sweeping ? band : null

    Gradient {
        id: band
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: block.base }
        GradientStop { position: block.at(block.phase); color: block.base }
        GradientStop { position: block.at(block.phase + 0.3); color: block.lit }
        GradientStop { position: block.at(block.phase + 0.6); color: block.base }
        GradientStop { position: 1; color: block.base }
    }

    NumberAnimation on phase {
        running: block.sweeping && block.visible
        from: -0.3
        to: 1.3
        duration: 1400
        easing.type: Easing.InOutQuad
        loops: Animation.Infinite
    }
}

import QtQuick
import Brimlet.Kit

// A softly tinted rounded tile for behind icons: `color` at 22 % in the top-leading corner fading
// to 7 % in the bottom-trailing one.
DiagonalGradient {
    property color color: Theme.accent
    property real cornerRadius: 10

    radius: cornerRadius
    colors: [Qt.alpha(color, 0.22), Qt.alpha(color, 0.07)]
}

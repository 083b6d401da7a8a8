import QtQuick
import Brimlet.Kit

// The window backdrop at full size with one background style.
Item {
    property string background: "spotlight"

    TkCanvas {
        anchors.fill: parent
        background: parent.background
    }
}

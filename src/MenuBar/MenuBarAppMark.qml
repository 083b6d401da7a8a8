import QtQuick
import Brimlet
import Brimlet.Kit

// The app's logo in its own colours, with a soft glow of the accent below it.
Item {
    id: mark

    SoftShadow {
        anchors { fill: parent; margins: -6; topMargin: -5; bottomMargin: -7 }
        color: Qt.alpha(Theme.accent, 0.45)
        blurRadius: 6
        cornerRadius: 6
    }
    LogoMark {
        anchors.fill: parent
    }
}

import QtQuick
import QtQuick.Controls
import Brimlet.Kit

// A pop-up menu in the theme's colours; its items are SMenuItems and MenuSeparators.
Menu {
    id: menu

    padding: 5
    background: Rectangle {
        implicitWidth: 220
        radius: 10
        color: Theme.surface
        border { width: 1; color: Theme.hairline }
    }
    delegate: SMenuItem {}
}

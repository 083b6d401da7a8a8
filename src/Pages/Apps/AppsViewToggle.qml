import QtQuick
import Brimlet
import Brimlet.Kit

// Grid or list, as two round buttons in a capsule.
Rectangle {
    id: toggle

    required property AppsPageModel model

    implicitWidth: buttons.implicitWidth + 6
    implicitHeight: buttons.implicitHeight + 6
    radius: height / 2
    color: Theme.surface2

    Row {
        id: buttons
        anchors.centerIn: parent
        spacing: 2
        AppsToggleButton {
            objectName: "appsGridButton"
            symbol: "square.grid.2x2"
            active: toggle.model.isGrid
            tip: L10n.tr("Grid view", toggle.model.language)
            onClicked: toggle.model.setGridMode(true)
        }
        AppsToggleButton {
            objectName: "appsListButton"
            symbol: "list.bullet"
            active: !toggle.model.isGrid
            tip: L10n.tr("List view", toggle.model.language)
            onClicked: toggle.model.setGridMode(false)
        }
    }
}

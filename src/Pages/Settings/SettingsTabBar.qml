import QtQuick
import Brimlet
import Brimlet.Kit

// The tab bar in its capsule: symbols with names while they fit the width offered, the symbols
// alone otherwise.
Item {
    id: bar

    required property SettingsPageModel settings

    readonly property bool showLabels: labelled.implicitWidth + 8 <= width

    implicitHeight: 42

    // Measures the labelled row without showing it.
    Row {
        id: labelled
        visible: false
        spacing: 4
        Repeater {
            model: bar.settings.tabs
            // qmllint disable unqualified
            // (A delegate may reach ids of its file; Qt 6.4's qmllint cannot follow it there.)
            delegate: SettingsTabButton { settings: bar.settings }
            // qmllint enable unqualified
        }
    }

    GlassSurface {
        width: row.width + 8
        height: row.height + 8
        capsule: true

        Row {
            id: row
            objectName: "settingsTabRow"
            x: 4
            y: 4
            spacing: bar.showLabels ? 4 : 2
            Repeater {
                model: bar.settings.tabs
                // qmllint disable unqualified
                // (A delegate may reach ids of its file; Qt 6.4's qmllint cannot follow it there.)
                delegate: SettingsTabButton { settings: bar.settings; showLabels: bar.showLabels }
                // qmllint enable unqualified
            }
        }
    }
}

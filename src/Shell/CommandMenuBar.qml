import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brimlet

// The menu bar of the main window, built from the menu commands; the window shows it on Alt. Shown,
// it takes the keyboard: Right and Left move through the menus, Down opens the one highlighted, and
// Alt or Escape (with no menu open) puts it away again.
MenuBar {
    id: bar
    required property MenuCommands commands
    signal used()
    signal dismissed()

    Keys.onReleased: event => {
        if (event.key === Qt.Key_Alt) {
            bar.dismissed()
            event.accepted = true
        }
    }
    Keys.onEscapePressed: bar.dismissed()

    Instantiator {
        model: bar.commands ? bar.commands.menus : []
        onObjectAdded: (index, menu) => bar.insertMenu(index, menu)
        onObjectRemoved: (index, menu) => bar.removeMenu(menu)
        delegate: Menu {
            id: menu
            required property var modelData
            title: modelData.title
            width: 260

            Instantiator {
                model: menu.modelData.items
                onObjectAdded: (index, item) => menu.insertItem(menu.count, item)
                onObjectRemoved: (index, item) => menu.removeItem(item)
                delegate: MenuItem {
                    id: item
                    required property var modelData
                    text: modelData.title
                    enabled: modelData.enabled
                    ToolTip.text: modelData.tooltip
                    ToolTip.visible: modelData.tooltip !== "" && hovered
                    ToolTip.delay: 800
                    contentItem: RowLayout {
                        spacing: 24
                        Text {
                            Layout.fillWidth: true
                            text: item.text
                            color: item.enabled ? item.palette.text : item.palette.mid
                            elide: Text.ElideRight
                        }
                        Text {
                            text: item.modelData.shortcutText
                            color: item.palette.mid
                        }
                    }
                    onTriggered: {
                        // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
                        // qmllint disable unqualified
                        bar.used()
                        // qmllint enable unqualified
                        bar.commands.trigger(modelData.index)
                    }
                }
            }
        }
    }
}

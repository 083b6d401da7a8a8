import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brimlet
import Brimlet.Kit

// The menu bar of the main window, built from the menu commands; the window shows it on Alt. Shown,
// it takes the keyboard: Right and Left move through the menus, Down opens the one highlighted, and
// Alt or Escape (with no menu open) puts it away again.
MenuBar {
    id: bar
    required property MenuCommands commands
    signal used()
    signal dismissed()

    // The style's own colours are a light scheme's: the bar and its menus take the theme's.
    palette {
        window: Theme.surface
        base: Theme.surface
        button: Theme.surface
        alternateBase: Theme.surface2
        windowText: Theme.ink
        text: Theme.ink
        buttonText: Theme.ink
        brightText: Theme.ink
        highlight: Theme.accent
        highlightedText: Theme.onAccent
        mid: Theme.ink3
        dark: Theme.hairline
        light: Theme.surface2
        midlight: Theme.surface2
        shadow: Theme.hairline
    }

    Keys.onReleased: event => {
        if (event.key === Qt.Key_Alt) {
            bar.dismissed()
            event.accepted = true
        }
    }
    Keys.onEscapePressed: bar.dismissed()

    Instantiator {
        model: bar.commands ? bar.commands.menus : null
        onObjectAdded: (index, menu) => bar.insertMenu(index, menu)
        onObjectRemoved: (index, menu) => bar.removeMenu(menu)
        delegate: Menu {
            id: menu
            required property string name
            required property var items  // a list model of rows command, label, shortcutText, available, tooltip
            title: name
            width: 260
            // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
            // qmllint disable unqualified
            palette: bar.palette
            // qmllint enable unqualified

            Instantiator {
                model: menu.items
                onObjectAdded: (index, item) => menu.insertItem(menu.count, item)
                onObjectRemoved: (index, item) => menu.removeItem(item)
                delegate: MenuItem {
                    id: item
                    required property int command
                    required property string label
                    required property string shortcutText
                    required property bool available
                    required property string tooltip
                    text: label
                    enabled: available
                    ToolTip.text: tooltip
                    ToolTip.visible: tooltip !== "" && hovered
                    ToolTip.delay: 800
                    contentItem: RowLayout {
                        spacing: 24
                        Text {
                            Layout.fillWidth: true
                            text: item.text
                            color: !item.enabled ? item.palette.mid : item.highlighted ? item.palette.highlightedText : item.palette.text
                            elide: Text.ElideRight
                        }
                        Text {
                            text: item.shortcutText
                            color: item.highlighted ? item.palette.highlightedText : item.palette.mid
                        }
                    }
                    onTriggered: {
                        // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
                        // qmllint disable unqualified
                        bar.used()
                        bar.commands.trigger(command)
                        // qmllint enable unqualified
                    }
                }
            }
        }
    }
}

import QtQuick
import Brimlet

// The keyboard shortcuts of the menu commands, for the window that holds this item. The shortcut
// objects are made once and only their states follow the commands: a Shortcut made again after
// the window is up (the menus are rebuilt when a scan starts or ends) never answers its keys.
Item {
    id: root
    required property MenuCommands commands

    Instantiator {
        model: root.commands ? root.commands.shortcuts : null
        delegate: Shortcut {
            required property int command
            required property string keys
            required property bool available
            sequence: keys
            enabled: available
            context: Qt.WindowShortcut
            // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
            // qmllint disable unqualified
            onActivated: root.commands.trigger(command)
            // qmllint enable unqualified
        }
    }
}

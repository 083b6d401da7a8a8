import QtQuick

// The keyboard shortcuts of the menu commands, for the window that holds this item.
Item {
    id: root
    property var commands: null

    Instantiator {
        model: root.commands ? root.commands.shortcuts : []
        delegate: Shortcut {
            required property var modelData
            sequence: modelData.shortcut
            enabled: modelData.enabled
            context: Qt.WindowShortcut
            // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
            // qmllint disable unqualified
            onActivated: root.commands.trigger(modelData.index)
            // qmllint enable unqualified
        }
    }
}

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
            onActivated: root.commands.trigger(modelData.index)
        }
    }
}

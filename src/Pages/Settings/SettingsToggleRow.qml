import QtQuick
import Brimlet.Kit

// A row whose trailing control is the kit switch. A flip reports the new value; the caller
// writes it and then runs whatever follows it.
SettingsRow {
    id: row

    property bool checked
    signal toggled(bool value)

    SToggle {
        objectName: row.objectName + "Switch"
        checked: row.checked
        Accessible.name: row.title
        onAction: (value) => row.toggled(value)
    }
}

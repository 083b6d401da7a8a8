import QtQuick
import Brimlet.Kit

// A row of the assistant pane with a text field and its "Save" pill. The field edits a draft;
// Return and the pill report `commit`, the pill only while the field is not empty.
SettingsRow {
    id: row

    required property string language
    property string placeholder
    property string text
    property real fieldWidth: 260
    signal edited(string text)
    signal commit()

    Row {
        spacing: 6
        SettingsTextField {
            objectName: row.objectName + "Field"
            width: row.fieldWidth
            anchors.verticalCenter: parent.verticalCenter
            text: row.text
            placeholderText: row.placeholder
            onTextEdited: row.edited(text)
            onCommit: row.commit()
        }
        SettingsPillButton {
            objectName: row.objectName + "Save"
            anchors.verticalCenter: parent.verticalCenter
            title: L10n.tr("Save", row.language)
            enabled: row.text !== ""
            opacity: enabled ? 1 : 0.4
            onAction: row.commit()
        }
    }
}

import QtQuick
import Brimlet
import Brimlet.Kit

// The provider's API key. The stored key is never shown: while one is stored the empty field
// says so, and Show reveals only what is being typed. Return or "Save" stores the draft.
Item {
    id: row

    required property AISettingsModel ai
    required property string language

    width: parent ? parent.width : 0
    implicitHeight: column.implicitHeight + 24

    Item {
        x: 20
        y: 12 + 2
        width: 20
        height: 20
        SymbolImage {
            anchors.centerIn: parent
            symbol: "key.horizontal"
            edge: 15
            color: Theme.ink3
        }
    }
    Column {
        id: column
        x: 54
        y: 12
        width: row.width - x - 20
        spacing: 4

        Row {
            width: parent.width
            spacing: 6
            Text {
                id: title
                text: L10n.tr("API key", row.language)
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                color: Theme.ink
            }
            Text {
                objectName: "keyHint"
                anchors.baseline: title.baseline
                width: parent.width - title.width - 6
                text: row.ai.keyHint
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font { family: Theme.fontFamily; pixelSize: 11 }
                color: Theme.ink3
            }
        }
        Row {
            id: controls
            width: parent.width
            spacing: 6
            SettingsTextField {
                objectName: "keyField"
                anchors.verticalCenter: parent.verticalCenter
                width: controls.width - controls.spacing * (removeButton.visible ? 3 : 2) - showButton.width - saveButton.width
                       - (removeButton.visible ? removeButton.width : 0)
                masked: !row.ai.showKey
                text: row.ai.draftKey
                placeholderText: row.ai.keyPlaceholder
                onTextEdited: row.ai.draftKey = text
                onCommit: row.ai.saveKey()
            }
            SettingsIconButton {
                id: showButton
                objectName: "showKey"
                anchors.verticalCenter: parent.verticalCenter
                symbol: row.ai.showKey ? "eye.slash" : "eye"
                tip: row.ai.showKey ? L10n.tr("Hide", row.language) : L10n.tr("Show", row.language)
                onAction: row.ai.showKey = !row.ai.showKey
            }
            SettingsPillButton {
                id: saveButton
                objectName: "saveKey"
                anchors.verticalCenter: parent.verticalCenter
                title: L10n.tr("Save", row.language)
                enabled: row.ai.draftKey !== "" && !row.ai.keySaving
                opacity: enabled ? 1 : 0.4
                onAction: row.ai.saveKey()
            }
            SettingsIconButton {
                id: removeButton
                objectName: "removeKey"
                anchors.verticalCenter: parent.verticalCenter
                visible: row.ai.keySaved
                symbol: "trash"
                tip: L10n.tr("Remove key", row.language)
                onAction: row.ai.removeKey()
            }
        }
        Text {
            objectName: "keyStatus"
            width: parent.width
            visible: text !== ""
            text: row.ai.keyStatus
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font { family: Theme.fontFamily; pixelSize: 11 }
            color: row.ai.keySaving ? Theme.ink3 : Theme.amber
        }
    }
}

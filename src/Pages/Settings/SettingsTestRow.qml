import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// The connection test: the outcome of the last test under the title, and "Test", which sends one
// prompt to the provider and is held back while a test runs.
SettingsRow {
    id: row

    required property AISettingsModel ai
    required property string language

    symbol: row.ai.testOutcome === "ok" ? "checkmark.seal.fill" : "checkmark.seal"
    iconColor: row.ai.testOutcome === "ok" ? Theme.accent : Theme.ink3
    title: L10n.tr("Test connection", row.language)
    subtitle: row.ai.testSubtitle
    subtitleColor: row.ai.testOutcome === "ok" ? Theme.accent : row.ai.testOutcome === "fail" ? Theme.amber : Theme.ink3
    textWidth: 460

    Row {
        spacing: 8
        BusyIndicator {
            anchors.verticalCenter: parent.verticalCenter
            visible: row.ai.testing
            running: visible
            implicitWidth: 18
            implicitHeight: 18
        }
        SettingsPillButton {
            objectName: "testConnection"
            anchors.verticalCenter: parent.verticalCenter
            title: L10n.tr("Test", row.language)
            enabled: !row.ai.testing
            opacity: enabled ? 1 : 0.5
            onAction: row.ai.runTest()
        }
    }
}

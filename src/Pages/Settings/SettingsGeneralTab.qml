import QtQuick
import Brimlet
import Brimlet.Kit

// The General tab: open at login, theme, language, updates, the keyboard shortcuts and the
// reset of all settings with its confirmation.
Column {
    id: tab

    required property GeneralSettingsModel general
    required property string language

    spacing: 16
    // The updates row looks for the updater each time the tab is built.
    Component.onCompleted: tab.general.buildUpdatesRow()

    SettingsSectionTitle { text: L10n.tr("Startup", tab.language) }
    SettingsCard {
        width: tab.width
        SettingsToggleRow {
            objectName: "openAtLogin"
            symbol: "power"
            title: L10n.tr("Open at login", tab.language)
            subtitle: L10n.tr("Launch quietly when you sign in.", tab.language)
            checked: tab.general.openAtLogin
            onToggled: (value) => tab.general.openAtLogin = value
        }
    }

    SettingsSectionTitle { text: L10n.tr("Appearance", tab.language) }
    SettingsCard {
        width: tab.width
        SettingsRow {
            symbol: "circle.lefthalf.filled"
            title: L10n.tr("Theme", tab.language)
            subtitle: L10n.tr("Match the system, or force light or dark.", tab.language)
            SettingsPicker {
                objectName: "themePicker"
                width: 140
                model: tab.general.themes
                current: tab.general.themeIndex
                onChosen: (row) => tab.general.themeIndex = row
            }
        }
    }

    SettingsSectionTitle { text: L10n.tr("Language", tab.language) }
    SettingsCard {
        width: tab.width
        SettingsRow {
            symbol: "globe"
            title: L10n.tr("Language", tab.language)
            subtitle: L10n.tr("Interface language across the app.", tab.language)
            SettingsPicker {
                objectName: "languagePicker"
                width: 180
                model: tab.general.languages
                current: tab.general.languageIndex
                onChosen: (row) => tab.general.languageIndex = row
            }
        }
    }

    SettingsSectionTitle { text: L10n.tr("Updates", tab.language) }
    SettingsCard {
        width: tab.width
        SettingsUpdatesRow {
            objectName: "updatesRow"
            updates: tab.general.updates
            language: tab.language
        }
    }

    SettingsSectionTitle { text: L10n.tr("Keyboard Shortcuts", tab.language) }
    SettingsCard {
        width: tab.width
        SettingsRow {
            symbol: "command"
            title: L10n.tr("Keyboard shortcuts", tab.language)
            subtitle: L10n.tr("Every Ctrl-shortcut wired up in Brimlet.", tab.language)
            SettingsPillButton {
                objectName: "openShortcuts"
                title: L10n.tr("Open", tab.language)
                onAction: tab.general.openShortcuts()
            }
        }
    }

    SettingsSectionTitle { text: L10n.tr("Maintenance", tab.language) }
    SettingsCard {
        width: tab.width
        SettingsRow {
            symbol: "arrow.triangle.2.circlepath"
            title: L10n.tr("Reset all settings", tab.language)
            subtitle: L10n.tr("Restores every preference to its default and clears the cached scan data. Your files are untouched.", tab.language)
            KitControl {
                id: resetButton
                objectName: "resetButton"
                implicitWidth: resetLabel.implicitWidth + 24
                implicitHeight: resetLabel.implicitHeight + 12
                Accessible.name: resetLabel.text
                onTriggered: tab.general.requestReset()

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: Qt.alpha(Theme.rose, resetButton.hovered ? 0.2 : 0.14)
                }
                Text {
                    id: resetLabel
                    anchors.centerIn: parent
                    text: L10n.tr("Reset…", tab.language)
                    textFormat: Text.PlainText
                    font { family: Theme.fontFamily; pixelSize: 12; weight: Font.DemiBold }
                    color: Theme.rose
                }
            }
        }
    }

    SettingsAlert {
        objectName: "resetAlert"
        shown: tab.general.confirmingReset
        title: L10n.tr("Reset all settings?", tab.language)
        message: L10n.tr("Every preference (theme, notifications, disk access explainer, scan caches) will go back to defaults. Your files are untouched.", tab.language)
        confirmLabel: L10n.tr("Reset", tab.language)
        cancelLabel: L10n.tr("Cancel", tab.language)
        onConfirmed: tab.general.confirmReset()
        onCancelled: tab.general.cancelReset()
    }
}

import QtQuick
import Brimlet
import Brimlet.Kit

// The Notifications tab: the scan reminder, the weekly summary, their sound, and the low-disk
// alert with its threshold.
Column {
    id: tab

    required property NotificationSettingsModel notifications
    required property string language

    spacing: 16

    SettingsSectionTitle { text: L10n.tr("Reminders", tab.language) }
    SettingsCard {
        width: tab.width
        SettingsToggleRow {
            objectName: "scanReminders"
            symbol: "bell"
            title: L10n.tr("Scan reminders", tab.language)
            subtitle: L10n.tr("A gentle note when two weeks have passed.", tab.language)
            checked: tab.notifications.scanReminders
            onToggled: (value) => tab.notifications.scanReminders = value
        }
        SettingsDivider {}
        SettingsToggleRow {
            objectName: "weeklyDigest"
            symbol: "calendar"
            title: L10n.tr("Weekly summary", tab.language)
            subtitle: L10n.tr("A short digest of what was freed each week.", tab.language)
            checked: tab.notifications.weeklyDigest
            onToggled: (value) => tab.notifications.weeklyDigest = value
        }
        SettingsDivider {}
        SettingsToggleRow {
            objectName: "notifySound"
            symbol: "speaker.wave.2"
            title: L10n.tr("Play sound", tab.language)
            subtitle: L10n.tr("Play the system sound with each notification.", tab.language)
            checked: tab.notifications.notifySound
            onToggled: (value) => tab.notifications.notifySound = value
        }
    }

    SettingsSectionTitle { text: L10n.tr("Storage", tab.language) }
    SettingsCard {
        width: tab.width
        clip: true
        Behavior on implicitHeight { NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }

        SettingsToggleRow {
            objectName: "lowDiskAlert"
            symbol: "exclamationmark.triangle"
            title: L10n.tr("Low disk space alert", tab.language)
            subtitle: L10n.tr("Warn me when free space drops below the threshold.", tab.language)
            checked: tab.notifications.lowDiskAlert
            onToggled: (value) => tab.notifications.lowDiskAlert = value
        }
        SettingsDivider { visible: tab.notifications.lowDiskAlert }
        SettingsRow {
            objectName: "thresholdRow"
            visible: tab.notifications.lowDiskAlert
            symbol: "gauge"
            title: L10n.tr("Alert below", tab.language)
            subtitle: L10n.tr("Free space threshold that triggers the alert.", tab.language)
            SettingsPicker {
                objectName: "thresholdPicker"
                width: 100
                model: tab.notifications.thresholds
                current: tab.notifications.thresholdIndex
                onChosen: (row) => tab.notifications.thresholdIndex = row
            }
        }
    }
}

import QtQuick
import Brimlet
import Brimlet.Kit

// The Disk Access tab: whether the program can read the user's files, the way to grant it
// through the explainer, what scans cover, and where the data stays.
Column {
    id: tab

    required property DiskAccessSettingsModel diskAccess
    required property string language

    readonly property bool granted: diskAccess.fullDiskAccess

    spacing: 16

    SettingsSectionTitle { text: L10n.tr("Permission", tab.language) }
    SettingsCard {
        width: tab.width
        SettingsRow {
            objectName: "accessStatus"
            symbol: "lock.shield"
            iconColor: tab.granted ? Theme.green : Theme.amber
            title: L10n.tr("Full Disk Access", tab.language)
            subtitle: tab.granted ? L10n.tr("Granted — Brimlet can scan every folder on your computer.", tab.language)
                                  : L10n.tr("Not granted — scans are limited to unprotected folders.", tab.language)
            SBadge {
                objectName: "accessBadge"
                tone: tab.granted ? "green" : "amber"
                text: tab.granted ? L10n.tr("Granted", tab.language) : L10n.tr("Missing", tab.language)
            }
        }
        SettingsDivider { visible: !tab.granted }
        SettingsRow {
            objectName: "enableAccess"
            visible: !tab.granted
            symbol: "arrow.up.forward.app"
            title: L10n.tr("Enable in System Settings", tab.language)
            subtitle: L10n.tr("Privacy & Security → Full Disk Access → add Brimlet.", tab.language)
            SettingsPillButton {
                objectName: "openExplainer"
                title: L10n.tr("Open Settings", tab.language)
                onAction: tab.diskAccess.openExplainer()
            }
        }
    }

    SettingsSectionTitle { text: L10n.tr("What Brimlet scans", tab.language) }
    SettingsCard {
        width: tab.width
        Repeater {
            model: tab.diskAccess.scannedAreas
            delegate: Column {
                id: area
                required property int index
                required property string symbol
                required property string label
                required property string detail
                width: parent ? parent.width : 0

                SettingsDivider { visible: area.index > 0 }
                SettingsRow {
                    symbol: area.symbol
                    title: area.label
                    subtitle: area.detail
                }
            }
        }
    }

    SettingsSectionTitle { text: L10n.tr("Privacy", tab.language) }
    SettingsCard {
        width: tab.width
        SettingsRow {
            objectName: "privacyRow"
            symbol: "lock.shield"
            title: L10n.tr("On-device only", tab.language)
            readonly property string local: L10n.tr("Everything runs locally. Scans never leave your computer.", tab.language)
            subtitle: tab.diskAccess.assistantNote === "" ? local : local + "\n" + tab.diskAccess.assistantNote
        }
    }

    DiskAccessExplainer {
        objectName: "diskAccessExplainer"
        shown: tab.diskAccess.showExplainer
        language: tab.language
        assistantNote: tab.diskAccess.assistantNote
        onContinued: tab.diskAccess.continueExplainer()
        onCancelled: tab.diskAccess.cancelExplainer()
    }
}

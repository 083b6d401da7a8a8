import QtQuick
import Brimlet
import Brimlet.Kit

// The Quick Care tab: Downloads in the large-file scan, the protected locations, the automatic
// purge of old Trash items and the way to the low-disk alert.
Column {
    id: tab

    required property QuickCareSettingsModel quickCare
    required property string language
    signal openNotifications()

    spacing: 16

    SettingsSectionTitle { text: L10n.tr("Scanning", tab.language) }
    SettingsCard {
        width: tab.width
        SettingsToggleRow {
            objectName: "includeDownloads"
            symbol: "arrow.down.circle"
            title: L10n.tr("Include Downloads in Large Files", tab.language)
            subtitle: L10n.tr("Junk cleanup never touches ~/Downloads. This only affects where Large Files looks.", tab.language)
            checked: tab.quickCare.includeDownloads
            onToggled: (value) => tab.quickCare.includeDownloads = value
        }
        SettingsDivider {}
        SettingsRow {
            symbol: "clock"
            title: L10n.tr("Scan frequency", tab.language)
            subtitle: L10n.tr("How often Brimlet suggests a fresh scan.", tab.language)
            Text {
                text: L10n.tr("Every 2 weeks", tab.language)
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 13 }
                color: Theme.ink3
            }
        }
    }

    SettingsSectionTitle { text: L10n.tr("Protected locations", tab.language) }
    SettingsCard {
        width: tab.width
        SettingsRow {
            objectName: "noProtectedLocations"
            visible: locations.count === 0
            symbol: "lock.open"
            title: L10n.tr("No protected locations", tab.language)
            subtitle: L10n.tr("Use “Always protect this location” on any cleanup row to add one. Protected locations are skipped by scans and refused by the cleanup engine.", tab.language)
        }
        Repeater {
            id: locations
            model: tab.quickCare.locations
            // qmllint disable unqualified
            // (A delegate may reach ids of its file; Qt 6.4's qmllint cannot follow it there.)
            delegate: SettingsProtectedLocationRow {
                quickCare: tab.quickCare
                language: tab.language
            }
            // qmllint enable unqualified
        }
    }

    SettingsSectionTitle { text: L10n.tr("Trash", tab.language) }
    SettingsCard {
        width: tab.width
        clip: true
        Behavior on implicitHeight { NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }

        SettingsToggleRow {
            objectName: "autoCleanTrash"
            symbol: "trash"
            title: L10n.tr("Empty Trash automatically", tab.language)
            subtitle: L10n.tr("Remove Trash contents older than the age below.", tab.language)
            checked: tab.quickCare.autoCleanTrash
            onToggled: (value) => tab.quickCare.autoCleanTrash = value
        }
        SettingsDivider { visible: tab.quickCare.autoCleanTrash }
        SettingsRow {
            objectName: "trashAgeRow"
            visible: tab.quickCare.autoCleanTrash
            opacity: visible ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }
            symbol: "calendar.badge.clock"
            title: L10n.tr("Purge items older than", tab.language)
            subtitle: L10n.tr("Trash contents past this age are removed for good.", tab.language)
            SettingsPicker {
                objectName: "trashAgePicker"
                width: 130
                model: tab.quickCare.ages
                current: tab.quickCare.ageIndex
                onChosen: (row) => tab.quickCare.ageIndex = row
            }
        }
    }

    SettingsSectionTitle { text: L10n.tr("Monitoring", tab.language) }
    SettingsCard {
        width: tab.width
        SettingsRow {
            symbol: "externaldrive"
            title: L10n.tr("Low disk space alert", tab.language)
            subtitle: L10n.tr("Get notified when free space runs low.", tab.language)
            KitControl {
                id: link
                objectName: "notificationsLink"
                implicitWidth: linkRow.implicitWidth
                implicitHeight: linkRow.implicitHeight
                Accessible.name: linkLabel.text
                onTriggered: tab.openNotifications()

                Row {
                    id: linkRow
                    spacing: 4
                    opacity: link.hovered ? 0.8 : 1
                    Text {
                        id: linkLabel
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.tr("Notifications", tab.language)
                        textFormat: Text.PlainText
                        font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
                        color: Theme.accent
                    }
                    SymbolImage {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "chevron.right"
                        edge: 10
                        weight: Font.Bold
                        color: Theme.accent
                    }
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// The Updates card's row: "Check Now" and the automatic-check switch over the application's
// updater, or, while the updater cannot be reached, only a line saying the service is starting.
SettingsRow {
    id: row

    required property UpdatesSettingsModel updates
    required property string language

    symbol: "arrow.down.circle"
    title: row.updates ? L10n.tr("Automatic updates", row.language) : L10n.tr("Updates", row.language)
    subtitle: row.updates ? L10n.tr("Check for new versions in the background.", row.language)
                          : L10n.tr("Update service is starting…", row.language)

    Row {
        visible: row.updates !== null
        spacing: 14
        KitControl {
            id: checkNow
            objectName: "checkNow"
            anchors.verticalCenter: parent.verticalCenter
            enabled: row.updates ? row.updates.canCheck : false
            implicitWidth: checkLabel.implicitWidth
            implicitHeight: checkLabel.implicitHeight + 8
            Accessible.name: checkLabel.text
            onTriggered: row.updates.checkNow()

            Text {
                id: checkLabel
                anchors.centerIn: parent
                text: L10n.tr("Check Now", row.language)
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 13 }
                color: Theme.accent
                opacity: checkNow.enabled ? (checkNow.pressed ? 0.7 : 1) : 0.4
            }
        }
        SToggle {
            objectName: "autoCheckSwitch"
            anchors.verticalCenter: parent.verticalCenter
            checked: row.updates ? row.updates.autoCheck : false
            Accessible.name: L10n.tr("Automatic updates", row.language)
            onAction: (value) => row.updates.autoCheck = value
        }
    }
}

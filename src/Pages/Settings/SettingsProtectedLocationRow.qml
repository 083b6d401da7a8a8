import QtQuick
import Brimlet
import Brimlet.Kit

// One protected location with its Remove button; a divider stands above every row but the first.
Column {
    id: entry

    required property QuickCareSettingsModel quickCare
    required property string language
    required property int index
    required property string path
    required property string title

    width: parent ? parent.width : 0

    SettingsDivider { visible: entry.index > 0 }
    SettingsRow {
        symbol: "lock.fill"
        title: entry.title
        subtitle: L10n.tr("Never scanned, never removed.", entry.language)
        KitControl {
            id: remove
            objectName: "remove:" + entry.path
            implicitWidth: removeLabel.implicitWidth
            implicitHeight: removeLabel.implicitHeight
            Accessible.name: removeLabel.text
            onTriggered: entry.quickCare.removeLocation(entry.path)

            Text {
                id: removeLabel
                text: L10n.tr("Remove", entry.language)
                textFormat: Text.PlainText
                opacity: remove.hovered ? 0.75 : 1
                font { family: Theme.fontFamily; pixelSize: 12; weight: Font.DemiBold }
                color: Theme.rose
            }
        }
    }
}

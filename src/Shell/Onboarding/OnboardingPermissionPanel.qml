import QtQuick
import Brimlet
import Brimlet.Kit

// The extra view of the permission step: the access pill and, while access is missing, the
// settings button and a hint. Changes of access animate the whole panel.
Column {
    id: panel

    required property OnboardingViewModel flow

    readonly property bool missing: !flow.hasFDA

    spacing: 14

    OnboardingPermissionPill {
        anchors.horizontalCenter: parent.horizontalCenter
        granted: panel.flow.hasFDA
        text: panel.flow.pillText
    }

    // The button and the hint shrink away together once access is there.
    Item {
        id: missingParts
        anchors.horizontalCenter: parent.horizontalCenter
        width: missingColumn.width
        height: panel.missing ? missingColumn.height : 0
        opacity: panel.missing ? 1 : 0
        visible: opacity > 0
        clip: true
        Behavior on height { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }

        Column {
            id: missingColumn
            spacing: 14

            KitControl {
                id: settingsButton
                objectName: "openSettingsButton"
                anchors.horizontalCenter: parent.horizontalCenter
                implicitWidth: settingsLabel.implicitWidth + 32
                implicitHeight: settingsLabel.implicitHeight + 20
                enabled: panel.missing
                Accessible.name: settingsText.text
                onTriggered: panel.flow.openSettings()

                OnboardingFocusRing { target: settingsButton; radius: 13 }
                Rectangle {
                    anchors.fill: parent
                    radius: 10
                    color: Theme.surface2
                    border { width: 1; color: Theme.hairline }
                }
                Row {
                    id: settingsLabel
                    anchors.centerIn: parent
                    spacing: 8
                    SymbolImage {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "gearshape"
                        edge: 13
                        weight: Font.DemiBold
                        color: Theme.ink
                    }
                    Text {
                        id: settingsText
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.tr("Open System Settings", panel.flow.language)
                        textFormat: Text.PlainText
                        color: Theme.ink
                        font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
                    }
                }
            }
            Text {
                objectName: "permissionHint"
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.tr("Add Brimlet in the Privacy & Security list.", panel.flow.language)
                textFormat: Text.PlainText
                color: Theme.ink3
                // 11.5 px: pixel sizes are whole numbers, point sizes are not (96 dpi logical).
                font { family: Theme.fontFamily; pointSize: 8.625 }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// The capsule at the left of the composer: the model the next turn uses, and a menu to pick
// another model of the provider, another provider that is ready, or the settings.
Rectangle {
    id: capsule

    required property ChatPageModel model

    implicitWidth: label.implicitWidth + 24
    implicitHeight: label.implicitHeight + 14
    radius: height / 2
    color: Qt.alpha(Theme.surface2, 0.9)
    border { width: 1; color: Theme.hairline }
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: capsule.model.currentModel

    Row {
        id: label
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "sparkle"; edge: 11; weight: Font.DemiBold
            color: Theme.ink2
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: capsule.model.currentModel
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Theme.ink2
            elide: Text.ElideMiddle
            width: Math.min(implicitWidth, 260)
        }
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "chevron.down"; edge: 8; weight: Font.Bold
            color: Theme.ink3
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: menu.popup(0, capsule.height + 4)
    }

    Menu {
        id: menu
        objectName: "modelMenu"

        // qmllint disable unqualified
        // (A delegate reaches ids of its file; Qt 6.4's qmllint cannot follow it there.)
        Repeater {
            model: capsule.model.modelOptions
            delegate: MenuItem {
                required property string modelData
                text: modelData
                checkable: true
                checked: modelData === capsule.model.currentModel
                onTriggered: capsule.model.selectModel(modelData)
            }
        }
        // qmllint enable unqualified
        MenuSeparator { visible: capsule.model.otherProviders.length > 0 }
        MenuItem {
            visible: capsule.model.otherProviders.length > 0
            height: visible ? implicitHeight : 0
            enabled: false
            text: L10n.tr("Providers", capsule.model.language)
        }
        // qmllint disable unqualified
        // (A delegate reaches ids of its file; Qt 6.4's qmllint cannot follow it there.)
        Repeater {
            model: capsule.model.otherProviders
            delegate: MenuItem {
                required property var modelData
                text: modelData.name
                onTriggered: capsule.model.selectProvider(modelData.id)
            }
        }
        // qmllint enable unqualified
        MenuSeparator {}
        MenuItem {
            text: L10n.tr("Model settings…", capsule.model.language)
            onTriggered: capsule.model.openSettings()
        }
    }
}

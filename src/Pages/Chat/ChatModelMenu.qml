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
            font { family: Theme.fontFamily; pixelSize: 12; weight: Font.Medium }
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
        onClicked: {
            capsule.model.refreshMenu()
            menu.popup(0, capsule.height + 4)
        }
    }

    // The models, then the ready providers under their heading, then the settings. The rows of
    // the two lists are put in place by the instantiators below.
    SMenu {
        id: menu
        objectName: "modelMenu"

        MenuSeparator {
            visible: providers.count > 0
            height: visible ? implicitHeight : 0
        }
        SMenuItem {
            objectName: "providersHeading"
            visible: providers.count > 0
            enabled: false
            text: L10n.tr("Providers", capsule.model.language)
        }
        MenuSeparator {}
        SMenuItem {
            objectName: "modelSettings"
            text: L10n.tr("Model settings…", capsule.model.language)
            onTriggered: capsule.model.openSettings()
        }
    }
    Instantiator {
        id: models
        model: capsule.model.modelChoices
        delegate: ChatModelMenuRow {}
        onObjectAdded: (index, object) => menu.insertItem(index, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }
    Instantiator {
        id: providers
        model: capsule.model.providerChoices
        delegate: ChatProviderMenuRow {}
        onObjectAdded: (index, object) => menu.insertItem(models.count + 2 + index, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }
}

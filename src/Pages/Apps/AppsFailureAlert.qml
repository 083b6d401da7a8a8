import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// "Couldn't uninstall", naming the application whose uninstall failed, with one OK button.
Popup {
    id: alert

    required property AppsPageModel model

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 340
    modal: true
    focus: true
    padding: 20
    visible: alert.model.uninstallFailed
    closePolicy: Popup.CloseOnEscape
    onClosed: alert.model.dismissFailure()

    background: Rectangle {
        radius: 14
        color: Theme.surface
        border { width: 1; color: Theme.hairline }
    }

    contentItem: Column {
        spacing: 14

        Text {
            width: alert.availableWidth
            text: L10n.tr("Couldn't uninstall", alert.model.language)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font { family: Theme.fontFamily; pixelSize: 14; weight: Font.DemiBold }
            color: Theme.ink
        }
        Text {
            objectName: "failureMessage"
            width: alert.availableWidth
            text: alert.model.failureMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font { family: Theme.fontFamily; pixelSize: 12 }
            color: Theme.ink2
        }
        SButton {
            objectName: "failureOk"
            anchors.horizontalCenter: parent.horizontalCenter
            variant: "subtle"
            size: "small"
            label: L10n.tr("OK", alert.model.language)
            onAction: alert.close()
        }
    }
}

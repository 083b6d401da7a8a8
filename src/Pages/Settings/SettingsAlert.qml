import QtQuick
import QtQuick.Controls
import Brimlet.Kit

// A modal alert over the window with a destructive and a cancel button, shown while `shown`.
// Either button, Escape or a click outside reports the answer; the owner then clears `shown`.
Popup {
    id: alert

    property bool shown: false
    property string title
    property string message
    property string confirmLabel
    property string cancelLabel
    signal confirmed()
    signal cancelled()

    property bool answered: false

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 340
    modal: true
    focus: true
    padding: 20
    onShownChanged: shown ? open() : close()
    Component.onCompleted: if (shown) open()
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: answered = false
    onClosed: {
        if (!answered)
            cancelled()
    }

    function answer(confirm) {
        answered = true
        if (confirm)
            confirmed()
        else
            cancelled()
    }

    background: Rectangle {
        radius: 14
        color: Theme.surface
        border { width: 1; color: Theme.hairline }
    }

    contentItem: Column {
        width: alert.availableWidth
        spacing: 14

        Text {
            width: alert.availableWidth
            text: alert.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font { family: Theme.fontFamily; pixelSize: 14; weight: Font.DemiBold }
            color: Theme.ink
        }
        Text {
            width: alert.availableWidth
            text: alert.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font { family: Theme.fontFamily; pixelSize: 12 }
            color: Theme.ink2
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            SButton {
                objectName: "alertCancel"
                variant: "subtle"
                size: "small"
                label: alert.cancelLabel
                onAction: alert.answer(false)
            }
            SButton {
                objectName: "alertConfirm"
                variant: "danger"
                size: "small"
                label: alert.confirmLabel
                onAction: alert.answer(true)
            }
        }
    }
}

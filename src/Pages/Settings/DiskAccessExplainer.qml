import QtQuick
import QtQuick.Controls
import Brimlet.Kit

// The sheet that says what disk access lets the program do before the system's settings open.
// It only reports the button pressed: "Not now" as `cancelled`, "Open System Settings" as
// `continued`; a dismissal by Escape or a click outside counts as "Not now". Its owner closes it.
Popup {
    id: sheet

    property bool shown: false
    property string language
    // Said after "Nothing leaves your computer" while the assistant's provider is remote.
    property string assistantNote
    signal continued()
    signal cancelled()

    property bool answered: false

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 480
    modal: true
    focus: true
    padding: 24
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onShownChanged: shown ? open() : close()
    Component.onCompleted: if (shown) open()
    onOpened: answered = false
    onClosed: {
        if (!answered)
            cancelled()
    }

    function answer(proceed) {
        answered = true
        if (proceed)
            continued()
        else
            cancelled()
    }

    background: Rectangle {
        radius: 14
        color: Theme.canvas
        border { width: 1; color: Theme.hairline }
    }

    contentItem: Column {
        width: sheet.availableWidth
        spacing: 18

        Row {
            spacing: 12
            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "lock.shield.fill"
                edge: 28
                weight: Font.DemiBold
                color: Theme.accent
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    text: L10n.tr("Enable Full Disk Access", sheet.language)
                    textFormat: Text.PlainText
                    font { family: Theme.fontFamily; pixelSize: 18; weight: Font.DemiBold }
                    color: Theme.ink
                }
                Text {
                    text: L10n.tr("So Brimlet can find every cache and leftover.", sheet.language)
                    textFormat: Text.PlainText
                    font { family: Theme.fontFamily; pixelSize: 12 }
                    color: Theme.ink3
                }
            }
        }

        Column {
            width: sheet.availableWidth
            topPadding: 4
            bottomPadding: 4
            spacing: 12

            DiskAccessExplainerBullet {
                symbol: "checkmark.circle.fill"
                tint: Theme.green
                title: L10n.tr("What it enables", sheet.language)
                body: L10n.tr("Scanning your home folder, Applications support caches, and system junk that would otherwise be hidden.", sheet.language)
            }
            DiskAccessExplainerBullet {
                symbol: "lock.fill"
                tint: Theme.ink2
                title: L10n.tr("What stays private", sheet.language)
                readonly property string local: L10n.tr("Nothing leaves your computer. Brimlet doesn't upload file contents, names, or paths. All scans run locally.", sheet.language)
                body: sheet.assistantNote === "" ? local : local + " " + sheet.assistantNote
            }
            DiskAccessExplainerBullet {
                symbol: "hand.raised.fill"
                tint: Theme.amber
                title: L10n.tr("Take it back anytime", sheet.language)
                body: L10n.tr("Toggle Brimlet off in System Settings → Privacy & Security → Full Disk Access whenever you like.", sheet.language)
            }
        }

        Row {
            anchors.right: parent.right
            spacing: 10

            DiskAccessExplainerButton {
                objectName: "explainerCancel"
                title: L10n.tr("Not now", sheet.language)
                onAction: sheet.answer(false)
            }
            DiskAccessExplainerButton {
                objectName: "explainerContinue"
                title: L10n.tr("Open System Settings", sheet.language)
                prominent: true
                onAction: sheet.answer(true)
            }
        }
    }
}

import QtQuick
import Brimlet
import Brimlet.Kit

// The startup disk: its free space, the bar of used and cleanable space, the used and total
// figures and, when the scan found any, the cleanable amount.
Rectangle {
    id: card

    required property MenuBarModel panel

    implicitHeight: rows.implicitHeight + 28
    radius: 12
    color: Theme.surface

    Column {
        id: rows
        x: 14
        y: 14
        width: card.width - 28
        spacing: 10

        Item {
            width: parent.width
            height: Math.max(volume.implicitHeight, free.implicitHeight)

            Text {
                id: volume
                anchors.baseline: free.baseline
                text: L10n.tr("System disk", card.panel.language)
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 12; weight: Font.Medium }
                color: Theme.ink2
            }
            Text {
                id: free
                anchors { right: parent.right; bottom: parent.bottom }
                text: card.panel.freeText
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 11 }
                color: Theme.ink3
            }
        }
        StorageBar {
            objectName: "storageBar"
            width: parent.width
            height: 8
            usedFraction: card.panel.usedFraction
            cleanableFraction: card.panel.cleanableFraction
            trackColor: Theme.hover
            accentStrong: Theme.accentStrong
            accent: Theme.accent
            accentPressed: Theme.accentPressed
        }
        Item {
            width: parent.width
            height: used.implicitHeight

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6

                Text {
                    id: used
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.panel.usedText
                    textFormat: Text.PlainText
                    font { family: Theme.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                    color: Theme.ink
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.panel.totalText
                    textFormat: Text.PlainText
                    font { family: Theme.fontFamily; pixelSize: 11 }
                    color: Theme.ink3
                }
            }
            Row {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                visible: card.panel.cleanableText !== ""
                spacing: 4

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 6
                    height: 6
                    radius: 3
                    color: Theme.accent
                }
                Text {
                    text: card.panel.cleanableText
                    textFormat: Text.PlainText
                    font { family: Theme.fontFamily; pixelSize: 10; weight: Font.Medium }
                    color: Theme.ink2
                }
            }
        }
    }
}

import QtQuick
import Brimlet
import Brimlet.Kit

// A tab without rows: its held-back items, counted, and the way to review them.
Item {
    id: state

    required property MenuBarModel panel

    implicitHeight: column.implicitHeight + 88

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20; topMargin: 44 }
        spacing: 8

        SymbolImage {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: "shield.lefthalf.filled"
            edge: 20
            weight: Font.Medium
            color: Theme.amber
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: L10n.tr("Nothing to clean here", state.panel.language)
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 12; weight: Font.DemiBold }
            color: Theme.ink
        }
        Text {
            width: parent.width
            visible: state.panel.tabEmptyBody !== ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: state.panel.tabEmptyBody
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 11 }
            color: Theme.ink3
        }
        KitControl {
            objectName: "reviewInBrimlet"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: state.panel.tabEmptyBody !== ""
            width: review.implicitWidth + 20
            height: review.implicitHeight + 8
            Accessible.name: review.text
            onTriggered: state.panel.reviewOnCleanupPage()

            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: Theme.accentSoft
            }
            Text {
                id: review
                anchors.centerIn: parent
                text: L10n.tr("Review in Brimlet", state.panel.language)
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 11; weight: Font.DemiBold }
                color: Theme.accent
            }
        }
    }
}

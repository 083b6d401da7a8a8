import QtQuick
import Brimlet
import Brimlet.Kit

// The strip under the list: how much the panel holds back for the cleanup page, as a link there.
// It keeps its height when there is nothing to say.
Item {
    id: strip

    required property MenuBarModel panel

    KitControl {
        objectName: "heldBackNote"
        anchors.fill: parent
        visible: strip.panel.heldBackNote !== ""
        Accessible.name: note.text
        onTriggered: strip.panel.reviewOnCleanupPage()

        Rectangle {
            anchors.fill: parent
            color: Qt.alpha(Theme.amber, 0.08)
        }
        SymbolImage {
            id: shield
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            symbol: "shield.lefthalf.filled"
            edge: 10
            weight: Font.DemiBold
            color: Theme.amber
        }
        Text {
            id: note
            anchors { left: shield.right; leftMargin: 6; right: arrow.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
            text: strip.panel.heldBackNote
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font { family: Theme.fontFamily; pixelSize: 10 }
            color: Theme.amber
        }
        SymbolImage {
            id: arrow
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            symbol: "arrow.up.right"
            edge: 8
            weight: Font.Bold
            color: Theme.amber
        }
    }
}

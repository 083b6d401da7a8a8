import QtQuick
import Brimlet
import Brimlet.Kit

// A pending proposal of the assistant: its reason, how many paths and how much space, the paths
// (each opens in the file manager), and the actions. The card decides nothing; the page does.
Item {
    id: card

    required property string proposalId
    required property string kind
    required property string reason
    required property var paths
    required property real totalBytes
    required property ChatPageModel chat
    property bool expanded: true

    signal confirmRequested(string proposalId)

    implicitHeight: box.implicitHeight

    Rectangle {
        id: box
        x: 36
        width: card.width - 36
        implicitHeight: column.implicitHeight + 28
        radius: 14
        color: Qt.alpha(Theme.surface, 0.55)
        border { width: 1; color: Theme.hairline }

        Column {
            id: column
            x: 14; y: 14
            width: parent.width - 28
            spacing: 10

            Item {
                width: parent.width
                implicitHeight: Math.max(reasonText.implicitHeight, 16)
                SymbolImage {
                    id: kindIcon
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: card.kind === "review" ? "eyes" : "trash"
                    edge: 12; weight: Font.DemiBold
                    color: Theme.ink2
                }
                Text {
                    font.family: Theme.fontFamily
                    id: reasonText
                    anchors { left: kindIcon.right; leftMargin: 10; right: chevron.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
                    text: card.reason
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: Theme.ink
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                SymbolImage {
                    id: chevron
                    objectName: "proposalExpand"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    symbol: card.expanded ? "chevron.up" : "chevron.down"
                    edge: 10; weight: Font.Bold
                    color: Theme.ink3
                    MouseArea {
                        anchors { fill: parent; margins: -6 }
                        onClicked: card.expanded = !card.expanded
                    }
                }
            }
            Row {
                spacing: 8
                Text {
                    font.family: Theme.fontFamily
                    objectName: "proposalCount"
                    text: L10n.plural("%lld files", card.paths.length, card.chat.language)
                    font.pixelSize: 11
                    color: Theme.ink3
                }
                Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 3; height: 3; radius: 1.5; color: Qt.alpha(Theme.ink3, 0.4) }
                Text {
                    font.family: Theme.fontFamily
                    text: card.chat.bytesText(card.totalBytes)
                    font.pixelSize: 11
                    color: Theme.ink3
                }
            }
            Column {
                visible: card.expanded
                width: parent.width
                topPadding: 4
                spacing: 3
                Repeater {
                    model: card.chat.proposalPaths(card.proposalId)
                    delegate: ChatProposalPathRow {}
                }
                Text {
                    font.family: Theme.fontFamily
                    visible: card.paths.length > 30
                    text: L10n.tr("+ %lld more", card.chat.language).replace("%lld", card.paths.length - 30)
                    font.pixelSize: 11
                    color: Theme.ink3
                }
            }
            Row {
                spacing: 8
                topPadding: 2
                Rectangle {
                    objectName: "proposalTrash"
                    visible: card.kind === "trash"
                    implicitWidth: trashLabel.implicitWidth + 24
                    implicitHeight: trashLabel.implicitHeight + 12
                    radius: height / 2
                    color: Theme.ink
                    Accessible.role: Accessible.Button
                    Accessible.name: trashText.text
                    Row {
                        id: trashLabel
                        anchors.centerIn: parent
                        spacing: 5
                        SymbolImage { anchors.verticalCenter: parent.verticalCenter; symbol: "trash"; edge: 10; weight: Font.DemiBold; color: Theme.canvas }
                        Text { id: trashText; font.family: Theme.fontFamily; text: L10n.tr("Move to Trash", card.chat.language); font.pixelSize: 12; font.weight: Font.DemiBold; color: Theme.canvas }
                    }
                    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: card.confirmRequested(card.proposalId) }
                }
                Rectangle {
                    objectName: "proposalDismiss"
                    implicitWidth: dismissText.implicitWidth + 24
                    implicitHeight: dismissText.implicitHeight + 12
                    radius: height / 2
                    color: "transparent"
                    border { width: 1; color: Theme.hairline }
                    Accessible.role: Accessible.Button
                    Accessible.name: dismissText.text
                    Text { id: dismissText; font.family: Theme.fontFamily; anchors.centerIn: parent; text: L10n.tr("Dismiss", card.chat.language); font.pixelSize: 12; font.weight: Font.DemiBold; color: Theme.ink3 }
                    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: card.chat.dismissProposal(card.proposalId) }
                }
            }
        }
    }
}

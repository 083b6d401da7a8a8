import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// A fenced code block of a reply: its language, the code in a sideways-scrolling monospaced
// text, and a button that copies the code as written.
Rectangle {
    id: card

    required property MarkdownBlockList blocks
    required property int row
    required property string language
    required property string code
    property bool copied: false

    implicitHeight: column.implicitHeight + 2
    radius: 10
    color: Qt.alpha(Theme.surface, 0.4)
    border { width: 1; color: Theme.hairline }

    // Each click starts its own reset; a later click does not cancel an earlier one.
    // The component reaches this file's root, which Qt 6.4's qmllint cannot follow.
    // qmllint disable unqualified
    Component {
        id: reset
        Timer {
            interval: 1400
            running: true
            onTriggered: { card.copied = false; destroy() }
        }
    }
    // qmllint enable unqualified

    // Inside the border, so the header's shade does not cover it.
    Column {
        id: column
        x: 1; y: 1
        width: parent.width - 2

        Item {
            width: parent.width
            implicitHeight: header.implicitHeight + 14
            clip: true  // the shade is rounded at the top only: its lower corners fall outside

            Rectangle {
                width: parent.width
                height: parent.height + radius
                radius: card.radius - 1
                color: Qt.alpha(Theme.surface, 0.5)
            }

            Text {
                id: header
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                text: (card.language.length > 0 ? card.language : "code").toUpperCase()
                textFormat: Text.PlainText
                color: Theme.ink3
                font { family: Theme.monoFontFamily; pixelSize: 11; weight: Font.DemiBold; letterSpacing: 0.5 }
            }
            MouseArea {
                id: copyButton
                objectName: "codeCopy"
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                implicitWidth: copyRow.implicitWidth
                implicitHeight: copyRow.implicitHeight
                cursorShape: Qt.PointingHandCursor
                Accessible.role: Accessible.Button
                Accessible.name: copyLabel.text
                onClicked: {
                    card.blocks.copyCode(card.row)
                    card.copied = true
                    reset.createObject(card)
                }

                Row {
                    id: copyRow
                    spacing: 4
                    SymbolImage {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 10; height: 10
                        symbol: card.copied ? "checkmark" : "doc.on.doc"
                        edge: 9
                        weight: Font.Bold
                        color: Theme.ink3
                    }
                    Text {
                        id: copyLabel
                        text: card.copied ? L10n.tr("Copied", L10n.language) : L10n.tr("Copy", L10n.language)
                        color: Theme.ink3
                        font { family: Theme.fontFamily; pixelSize: 11; weight: Font.DemiBold }
                    }
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Qt.alpha(Theme.hairline, 0.5) }
        Flickable {
            width: parent.width
            height: codeText.implicitHeight
            contentWidth: codeText.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            TextEdit {
                id: codeText
                leftPadding: 14; rightPadding: 14; topPadding: 12; bottomPadding: 12
                text: card.code
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                color: Theme.ink
                selectionColor: Qt.alpha(Theme.accent, 0.35)
                font { family: Theme.monoFontFamily; pixelSize: 13 }
            }
        }
    }
}

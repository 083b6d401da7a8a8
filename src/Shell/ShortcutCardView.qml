import QtQuick
import Brimlet
import Brimlet.Kit

// The card of the shortcuts window: a header, then each group's title and its rows of what a
// command does beside its keys.
Rectangle {
    id: root

    required property string language

    implicitWidth: 380
    implicitHeight: stack.implicitHeight + 2 * 22
    color: Theme.canvas

    ShortcutCard {
        id: card
        language: root.language
    }

    Column {
        id: stack
        x: 22
        y: 22
        width: root.width - 2 * 22
        spacing: 16

        Row {
            objectName: "shortcutsHeader"
            spacing: 12

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 34
                height: 34
                radius: 17
                color: Qt.alpha(Theme.accent, 0.14)

                SymbolImage {
                    anchors.centerIn: parent
                    symbol: "command"
                    edge: 22
                    weight: Font.DemiBold
                    color: Theme.accent
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                Text {
                    text: card.title
                    textFormat: Text.PlainText
                    color: Theme.ink
                    font { family: Theme.fontFamily; pixelSize: 17; weight: Font.DemiBold }
                }
                Text {
                    text: card.subtitle
                    textFormat: Text.PlainText
                    color: Theme.ink3
                    font { family: Theme.fontFamily; pixelSize: 12 }
                }
            }
        }

        Column {
            width: parent.width
            spacing: 14

            Repeater {
                model: card.groups

                ShortcutGroupView {
                    // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
                    // qmllint disable unqualified
                    width: stack.width
                    // qmllint enable unqualified
                }
            }
        }
    }
}

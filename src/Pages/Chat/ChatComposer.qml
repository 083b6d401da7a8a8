import QtQuick
import Brimlet
import Brimlet.Kit

// The bar where the question is written: a field that grows up to six lines, the model menu and
// the send button, which stops a reply while one streams. Return, Ctrl+Return and the button all
// do the same; Shift+Return starts a new line.
Rectangle {
    id: bar

    required property ChatPageModel model
    property alias draft: field.text

    readonly property bool canSend: bar.model.canSend(field.text)

    // A question went.
    signal sent()

    function sendCurrent() {
        const text = field.text
        if (bar.model.sendCurrent(text)) {
            field.text = ""
            bar.sent()
        }
    }

    implicitHeight: column.implicitHeight
    radius: 26
    color: Qt.alpha(Theme.surface, 0.65)
    border { width: 1; color: Theme.hairline }

    Column {
        id: column
        width: parent.width

        Item {
            width: parent.width
            implicitHeight: flick.height + 26

            Flickable {
                id: flick
                x: 20; y: 16
                width: parent.width - 40
                readonly property real lineHeight: fontMetrics.height
                height: Math.min(Math.max(field.contentHeight, lineHeight), lineHeight * 6)
                contentHeight: field.contentHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                interactive: field.contentHeight > height

                TextEdit {
                    font.family: Theme.fontFamily
                    id: field
                    objectName: "composerField"
                    width: flick.width
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: 15
                    color: Theme.ink
                    selectionColor: Qt.alpha(Theme.accent, 0.35)
                    selectByMouse: true
                    textFormat: TextEdit.PlainText
                    Accessible.name: placeholder.text
                    onCursorRectangleChanged: {
                        if (cursorRectangle.y < flick.contentY)
                            flick.contentY = cursorRectangle.y
                        else if (cursorRectangle.y + cursorRectangle.height > flick.contentY + flick.height)
                            flick.contentY = cursorRectangle.y + cursorRectangle.height - flick.height
                    }
                    Keys.onPressed: (event) => {
                        const enter = event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                        if (!enter || (event.modifiers & Qt.ShiftModifier))
                            return
                        event.accepted = true
                        bar.sendCurrent()
                    }
                }
                Text {
                    font.family: Theme.fontFamily
                    id: placeholder
                    visible: field.text.length === 0
                    text: L10n.tr("Ask about your files…", bar.model.language)
                    font.pixelSize: 15
                    color: Theme.ink3
                }
            }
            FontMetrics { id: fontMetrics; font { family: Theme.fontFamily; pixelSize: 15 } }
        }

        Item {
            width: parent.width
            implicitHeight: 46

            ChatModelMenu {
                x: 10
                anchors.verticalCenter: send.verticalCenter
                model: bar.model
            }
            Rectangle {
                id: send
                objectName: "sendButton"
                anchors { right: parent.right; rightMargin: 10; top: parent.top }
                width: 36; height: 36; radius: 18
                readonly property bool enabledNow: bar.model.streaming || bar.canSend
                color: bar.model.streaming ? Qt.alpha(Theme.ink, 0.85) : bar.canSend ? Theme.ink : Qt.alpha(Theme.ink3, 0.35)
                Accessible.role: Accessible.Button
                Accessible.name: bar.model.streaming ? L10n.tr("Stop", bar.model.language) : L10n.tr("Send", bar.model.language)
                SymbolImage {
                    anchors.centerIn: parent
                    symbol: bar.model.streaming ? "stop.fill" : "arrow.up"
                    edge: 14; weight: Font.Bold
                    color: Theme.canvas
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: send.enabledNow
                    cursorShape: Qt.PointingHandCursor
                    onClicked: bar.sendCurrent()
                }
            }
        }
    }

    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        onActivated: bar.sendCurrent()
    }
}

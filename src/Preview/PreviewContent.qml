import QtQuick
import Brimlet
import Brimlet.Kit

// The preview window's content: a file's picture, the first lines of a text, or its name, kind,
// size and date. The file is only read, never opened with another application.
Rectangle {
    id: window

    property PreviewPanel panel: null

    implicitWidth: 560
    implicitHeight: 460
    color: Theme.canvas

    Item {
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: if (window.panel) window.panel.close()
        Keys.onSpacePressed: if (window.panel) window.panel.close()
        Keys.onLeftPressed: if (window.panel) window.panel.index = window.panel.index - 1
        Keys.onRightPressed: if (window.panel) window.panel.index = window.panel.index + 1

        Rectangle {
            id: body
            anchors.fill: parent
            anchors.margins: 14
            anchors.bottomMargin: footer.height + 24
            radius: 10
            color: Theme.surface
            border.width: 0.5
            border.color: Theme.hairline
            clip: true

            Image {
                anchors.fill: parent
                anchors.margins: 8
                visible: window.panel !== null && window.panel.kind === "image"
                source: visible ? window.panel.imageSource : ""
                sourceSize.width: 1600
                sourceSize.height: 1600
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                smooth: true
            }

            Flickable {
                anchors.fill: parent
                anchors.margins: 12
                visible: window.panel !== null && window.panel.kind === "text"
                contentWidth: width
                contentHeight: head.implicitHeight
                clip: true
                Text {
                    id: head
                    width: parent.width
                    text: window.panel ? window.panel.textHead : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAnywhere
                    font.family: Theme.monoFontFamily
                    font.pixelSize: 12
                    color: Theme.ink
                }
            }

            SymbolImage {
                anchors.centerIn: parent
                visible: window.panel !== null && window.panel.kind === "other"
                width: 72
                height: 72
                symbol: "doc.fill"
                edge: 64
                color: Theme.ink3
            }
        }

        Column {
            id: footer
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 14
            spacing: 3
            Text {
                width: parent.width
                text: window.panel ? window.panel.name : ""
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font.family: Theme.fontFamily
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: Theme.ink
            }
            Text {
                width: parent.width
                text: window.panel ? window.panel.details : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: 11
                color: Theme.ink3
            }
        }
    }
}

import QtQuick
import Brimlet.Kit

// The quiet empty-state block: a thin symbol, a title, an optional description and optional extra
// content (the children), centred across the offered width with generous space above and below.
Item {
    id: root

    // A symbol name, like "tray".
    property string symbol: ""
    property string title: ""
    property string description: ""
    default property alias content: contentSlot.data

    implicitWidth: 320
    implicitHeight: stack.implicitHeight + 2 * 64

    Column {
        id: stack
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 64 }
        spacing: 14

        SymbolImage {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: root.symbol
            edge: 40
            weight: Font.Light
            color: Qt.alpha(Theme.ink3, 0.7)
        }

        Column {
            objectName: "emptyTexts"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4

            Text {
                objectName: "emptyTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.width
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: Theme.ink
                font { family: Theme.fontFamily; pixelSize: 15; weight: Font.DemiBold }
            }
            Text {
                id: descriptionText
                objectName: "emptyDescription"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.description !== ""
                width: Math.min(320, root.width)
                text: root.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                lineHeightMode: Text.FixedHeight
                lineHeight: descriptionInfo.height + 3
                color: Theme.ink2
                font { family: Theme.fontFamily; pixelSize: 13 }
                FontMetrics { id: descriptionInfo; font: descriptionText.font }
            }
        }

        Item {
            id: contentSlot
            anchors.horizontalCenter: parent.horizontalCenter
            visible: children.length > 0
            width: childrenRect.width
            height: childrenRect.height
        }
    }
}

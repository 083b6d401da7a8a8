import QtQuick
import Brimlet.Kit

// One row of a card: symbol, title over a wrapping subtitle, and a trailing control at the end.
// The texts are shown as given (already translated).
Item {
    id: row

    property string symbol
    property color iconColor: Theme.ink3
    property string title
    property string subtitle
    property color subtitleColor: Theme.ink3
    // The texts' widest extent.
    property real textWidth: 420
    // The control at the trailing edge, kept vertically centred.
    default property alias trailing: trailingSlot.data

    width: parent ? parent.width : 0
    implicitHeight: Math.max(texts.implicitHeight, trailingSlot.childrenRect.height) + 28

    Item {
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20

        SymbolImage {
            anchors.centerIn: parent
            symbol: row.symbol
            edge: 15
            color: row.iconColor
        }
    }
    Column {
        id: texts
        x: 54
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(row.textWidth, Math.max(0, trailingSlot.x - 14 - x))
        spacing: 2

        Text {
            width: parent.width
            text: row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font { family: Theme.fontFamily; pixelSize: 14; weight: Font.DemiBold }
            color: Theme.ink
        }
        Text {
            width: parent.width
            visible: text !== ""
            text: row.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font { family: Theme.fontFamily; pixelSize: 12 }
            color: row.subtitleColor
        }
    }
    Item {
        id: trailingSlot
        anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
        width: childrenRect.width
        height: childrenRect.height
    }
}

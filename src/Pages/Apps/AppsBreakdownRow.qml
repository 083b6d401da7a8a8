import QtQuick
import Brimlet.Kit

// A coloured dot, a label and a size.
Item {
    id: row

    required property color dot
    required property string label
    required property string value

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(name.implicitHeight, size.implicitHeight)

    Rectangle {
        id: marker
        anchors.verticalCenter: parent.verticalCenter
        width: 7
        height: 7
        radius: 3.5
        color: row.dot
    }
    Text {
        id: name
        anchors { left: marker.right; leftMargin: 8; verticalCenter: parent.verticalCenter }
        text: row.label
        font { family: Theme.fontFamily; pixelSize: 12 }
        color: Theme.ink2
    }
    Text {
        id: size
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        text: row.value
        textFormat: Text.PlainText
        font { family: Theme.fontFamily; pixelSize: 12; weight: Font.DemiBold }
        color: Theme.ink
    }
}

import QtQuick
import Brimlet.Kit

// A fact: its label and, on one line shortened in the middle, its value.
Item {
    id: row

    required property string label
    required property string value

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(name.implicitHeight, shown.implicitHeight)

    Text {
        id: name
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        textFormat: Text.PlainText
        font { family: Theme.fontFamily; pixelSize: 12 }
        color: Theme.ink3
    }
    Text {
        id: shown
        anchors { left: name.right; leftMargin: 8; right: parent.right; verticalCenter: parent.verticalCenter }
        horizontalAlignment: Text.AlignRight
        text: row.value
        textFormat: Text.PlainText
        elide: Text.ElideMiddle
        maximumLineCount: 1
        font { family: Theme.fontFamily; pixelSize: 12; weight: Font.Medium }
        color: Theme.ink
    }
}

import QtQuick
import Brimlet.Kit

// A small capsule button in ink with the canvas colour for its text.
KitControl {
    id: pill

    property string title
    signal action()

    implicitWidth: label.implicitWidth + 28
    implicitHeight: label.implicitHeight + 12
    Accessible.name: title
    onTriggered: action()

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.ink
        opacity: pill.pressed ? 0.8 : 1
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: pill.title
        textFormat: Text.PlainText
        font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
        color: Theme.canvas
    }
}

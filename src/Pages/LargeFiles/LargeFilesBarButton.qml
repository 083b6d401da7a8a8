import QtQuick
import Brimlet
import Brimlet.Kit

// A plain text button of the selection bar.
KitControl {
    id: button

    required property string label
    signal action()

    implicitWidth: text.implicitWidth
    implicitHeight: text.implicitHeight + 8
    Accessible.name: label
    onTriggered: action()

    Text {
        id: text
        anchors.centerIn: parent
        text: button.label
        textFormat: Text.PlainText
        font { family: Theme.fontFamily; pixelSize: 12; weight: Font.DemiBold }
        color: button.hovered ? Theme.ink : Theme.ink2
    }
}

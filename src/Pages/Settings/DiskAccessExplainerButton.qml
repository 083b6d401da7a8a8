import QtQuick
import Brimlet.Kit

// A button of the disk access explainer: quiet on the second surface, or prominent on the accent
// gradient with an arrow that says the system's settings open next. No keyboard equivalent.
KitControl {
    id: button

    property string title
    property bool prominent: false
    signal action()

    activeFocusOnTab: false
    implicitWidth: content.implicitWidth + 32
    implicitHeight: content.implicitHeight + 16
    Accessible.name: title
    onTriggered: action()

    Rectangle {
        anchors.fill: parent
        visible: !button.prominent
        radius: height / 2
        color: Theme.surface2
    }
    DiagonalGradient {
        anchors.fill: parent
        visible: button.prominent
        radius: height / 2
        colors: [Theme.accentStrong, Theme.accent, Theme.accentPressed]
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6
        opacity: button.pressed ? 0.8 : 1

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.title
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 13; weight: button.prominent ? Font.DemiBold : Font.Medium }
            color: button.prominent ? Theme.onAccent : Theme.ink2
        }
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.prominent
            symbol: "arrow.up.right"
            edge: 10
            weight: Font.Bold
            color: Theme.onAccent
        }
    }
}

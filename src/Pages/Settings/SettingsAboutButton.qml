import QtQuick
import QtQuick.Controls
import Brimlet.Kit

// A small capsule button of the About tab: symbol and text in ink on the second surface.
KitControl {
    id: button

    property string symbol
    property string title
    property string tip
    signal action()

    implicitWidth: content.implicitWidth + 24
    implicitHeight: content.implicitHeight + 12
    Accessible.name: title
    ToolTip.visible: hovered
    ToolTip.delay: 600
    ToolTip.text: tip
    onTriggered: action()

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: button.hovered ? Theme.hover : Theme.surface2
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            symbol: button.symbol
            edge: 11
            weight: Font.DemiBold
            color: Theme.ink
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.title
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 12; weight: Font.Medium }
            color: Theme.ink
        }
    }
}

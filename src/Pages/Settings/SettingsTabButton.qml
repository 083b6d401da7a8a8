import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// One button of the tab bar: the tab's symbol and, in the labelled row, its name. The selected
// tab is filled with the accent gradient and casts an accent shadow; another tab under the
// pointer shows the hover colour.
KitControl {
    id: button

    required property SettingsPageModel settings
    required property int index
    required property string label
    required property string symbol
    property bool showLabels: true

    readonly property bool selected: settings.tabIndex === index
    readonly property bool hoverLook: settings.hoveredTab === index
    readonly property color foreground: selected ? Theme.onAccent : hoverLook ? Theme.ink : Theme.ink2

    objectName: "settingsTab:" + index
    activeFocusOnTab: false
    implicitWidth: content.implicitWidth + (showLabels ? 32 : 24)
    implicitHeight: 34
    Accessible.name: label
    ToolTip.visible: hovered
    ToolTip.delay: 600
    ToolTip.text: label
    onTriggered: settings.selectTab(index)
    onHoveredChanged: {
        if (hovered)
            settings.hoveredTab = index
        else
            settings.clearHover()
    }

    Item {
        anchors.fill: parent
        opacity: button.selected ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }

        SoftShadow {
            anchors { fill: parent; topMargin: 2; bottomMargin: -2 }
            blurRadius: 8
            cornerRadius: height
            color: Qt.alpha(Theme.accent, 0.35)
        }
        DiagonalGradient {
            anchors.fill: parent
            radius: height / 2
            colors: [Theme.accentStrong, Theme.accent, Theme.accentPressed]
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.hover
        opacity: !button.selected && button.hoverLook ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 7

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            symbol: button.symbol
            edge: 13
            weight: Font.DemiBold
            color: button.foreground
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.showLabels
            text: button.label
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
            color: button.foreground
        }
    }
}

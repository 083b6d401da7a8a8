import QtQuick
import Brimlet
import Brimlet.Kit

// The tabs that hold anything, each with its ticked/listed counter, and "Select all" or
// "Clear all" for the active tab's rows.
Item {
    id: bar

    required property MenuBarModel panel

    implicitHeight: 16 + 26

    Row {
        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 6

        Repeater {
            model: bar.panel.tabs
            delegate: KitControl {
                id: button

                required property string tab
                required property string label
                required property string symbol
                required property string counter
                required property bool active
                readonly property color tone: active ? Theme.accent : Theme.ink2

                objectName: "tab_" + button.tab
                width: content.implicitWidth + 20
                height: content.implicitHeight + 12
                Accessible.name: label
                Accessible.checked: active
                // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
                // qmllint disable unqualified
                onTriggered: bar.panel.selectTab(button.tab)
                // qmllint enable unqualified

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: button.active ? Qt.alpha(Theme.accent, 0.14) : "transparent"
                }
                Row {
                    id: content
                    anchors.centerIn: parent
                    spacing: 6

                    SymbolImage {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: button.symbol
                        edge: 10
                        weight: Font.Bold
                        color: button.tone
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: button.label
                        textFormat: Text.PlainText
                        font { family: Theme.fontFamily; pixelSize: 11; weight: Font.DemiBold }
                        color: button.tone
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: count.implicitWidth + 10
                        height: count.implicitHeight + 2
                        radius: height / 2
                        color: button.active ? Qt.alpha(Theme.accent, 0.28) : Theme.hover

                        Text {
                            id: count
                            anchors.centerIn: parent
                            text: button.counter
                            textFormat: Text.PlainText
                            font { family: Theme.fontFamily; pixelSize: 10; weight: Font.Medium }
                            color: button.tone
                        }
                    }
                }
            }
        }
    }
    KitControl {
        objectName: "selectAll"
        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
        visible: bar.panel.activeTabHasRows
        width: selectAll.implicitWidth + 16
        height: selectAll.implicitHeight + 6
        Accessible.name: selectAll.text
        onTriggered: bar.panel.toggleActiveTab()

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Qt.alpha(Theme.accent, 0.14)
        }
        Text {
            id: selectAll
            anchors.centerIn: parent
            text: bar.panel.activeTabFullyTicked ? L10n.tr("Clear all", bar.panel.language)
                                                 : L10n.tr("Select all", bar.panel.language)
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 10; weight: Font.DemiBold }
            color: Theme.accent
        }
    }
}

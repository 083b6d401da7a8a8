import QtQuick
import Brimlet
import Brimlet.Kit

// Selects every folder of the projects shown, or empties the whole selection when all of them
// already are.
KitControl {
    id: button

    required property DevToolsPageModel model

    objectName: "devToolsSelectAll"
    implicitWidth: content.implicitWidth + 28
    implicitHeight: 36
    Accessible.name: model.selectAllLabel
    onTriggered: model.selectAll()

    readonly property color tint: model.allSelected ? Theme.accent : Theme.ink2

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.surface2
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            symbol: button.model.selectAllSymbol
            edge: 12
            weight: Font.DemiBold
            color: button.tint
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.model.selectAllLabel
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 13; weight: Font.Medium }
            color: button.tint
        }
    }
}

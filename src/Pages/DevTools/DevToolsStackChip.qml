import QtQuick
import Brimlet
import Brimlet.Kit

// One chip of the ecosystem strip: All, or one ecosystem with its symbol and project count.
KitControl {
    id: chip

    required property DevToolsPageModel devTools
    required property string chipId
    required property string label
    required property string glyph
    required property int count
    required property bool selected

    implicitWidth: content.implicitWidth + 24
    implicitHeight: 30
    Accessible.name: label
    onTriggered: devTools.chipAction(chipId)

    DiagonalGradient {
        anchors.fill: parent
        visible: chip.selected
        radius: height / 2
        colors: [Theme.accentStrong, Theme.accent, Theme.accentPressed]
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: chip.selected ? "transparent" : Theme.surface2
        border { width: 1; color: chip.selected ? Qt.rgba(1, 1, 1, 0.2) : Theme.hairline }
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.glyph !== ""
            symbol: chip.glyph
            size: 11
            weight: Font.DemiBold
            color: chip.selected ? Theme.onAccent : Theme.ink2
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 12; weight: Font.DemiBold }
            color: chip.selected ? Theme.onAccent : Theme.ink2
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.count
            textFormat: Text.PlainText
            font { family: Theme.roundedFontFamily; pixelSize: 11; weight: Font.DemiBold }
            color: chip.selected ? Qt.alpha(Theme.onAccent, 0.7) : Theme.ink3
        }
    }
}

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

    // A filter change eases over 0.15 s, the chips' looks with it.
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.surface2
        border { width: 1; color: Theme.hairline }
    }
    DiagonalGradient {
        anchors.fill: parent
        opacity: chip.selected ? 1 : 0
        visible: opacity > 0
        radius: height / 2
        colors: [Theme.accentStrong, Theme.accent, Theme.accentPressed]
        Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: "transparent"
            border { width: 1; color: Qt.rgba(1, 1, 1, 0.2) }
        }
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.glyph !== ""
            symbol: chip.glyph
            edge: 11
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

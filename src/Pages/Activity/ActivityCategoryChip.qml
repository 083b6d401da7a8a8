import QtQuick
import Brimlet
import Brimlet.Kit

// One category of the legend: its dot, its name in capitals and its size.
Row {
    id: chip

    required property string segmentKey
    required property string label
    required property string sizeText
    required property real fraction
    required property string tone
    required property ActivityPageModel activity

    spacing: 8

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 9
        height: 9
        radius: 4.5
        color: Theme[chip.tone]
    }
    Column {
        spacing: 1

        Text {
            text: chip.label
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 11; weight: Font.Medium; letterSpacing: 0.6; capitalization: Font.AllUppercase }
            color: Theme.ink3
        }
        Text {
            text: chip.sizeText
            textFormat: Text.PlainText
            font { family: Theme.roundedFontFamily; pointSize: 10.125; weight: Font.DemiBold }  // 13.5 px in points (96 dpi logical)
            color: Theme.ink
        }
    }
}

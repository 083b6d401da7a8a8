import QtQuick
import Brimlet
import Brimlet.Kit

// One counter: its icon on a tinted tile, the figure, the label in capitals and the caption.
GamePanel {
    id: card

    required property string title
    required property string symbol
    required property string value
    required property string caption
    required property string tone
    required property ActivityPageModel activity

    readonly property color toneColor: Theme[card.tone]

    cornerRadius: 16
    glow: true
    implicitWidth: 220
    implicitHeight: Math.max(96, texts.implicitHeight + 28)

    TintedTile {
        id: tile
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 44
        color: card.toneColor
        cornerRadius: 11

        SymbolImage {
            anchors.centerIn: parent
            symbol: card.symbol
            edge: 18
            weight: Font.DemiBold
            color: card.toneColor
        }
    }

    Column {
        id: texts
        anchors { left: tile.right; leftMargin: 14; right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        spacing: 2

        SRollingText {
            objectName: "statValue"
            width: parent.width
            text: card.value
            elide: Text.ElideRight
            // Shrinks to 70 % before it is cut.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 22 * 0.7
            font { family: Theme.roundedFontFamily; pixelSize: 22; weight: Font.DemiBold; letterSpacing: -0.3 }
            color: Theme.ink
        }
        Text {
            width: parent.width
            text: card.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font { family: Theme.fontFamily; pointSize: 7.875; weight: Font.DemiBold; letterSpacing: 0.8; capitalization: Font.AllUppercase }  // 10.5 px in points (96 dpi logical)
            color: Theme.ink3
        }
        Text {
            objectName: "statCaption"
            width: parent.width
            text: card.caption
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font { family: Theme.fontFamily; pointSize: 8.625 }  // 11.5 px in points (96 dpi logical)
            color: Qt.alpha(Theme.ink3, 0.75)
        }
    }
}

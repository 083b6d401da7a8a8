import QtQuick
import Brimlet
import Brimlet.Kit

// A file's kind symbol and, from 44 pt up, its extension below it, in the kind's tint; it fills
// whatever square or rectangle it is given.
Item {
    id: glyph

    required property string symbol
    required property string extensionText
    required property bool accentTint

    readonly property real side: Math.min(width, height)
    readonly property bool showsExtension: side >= 44 && extensionText !== ""
    readonly property color tint: accentTint ? Theme.accent : Theme.ink3

    Column {
        anchors.centerIn: parent
        spacing: glyph.side * 0.05

        SymbolImage {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: glyph.symbol
            edge: glyph.side * (glyph.showsExtension ? 0.54 : 0.72)
            color: glyph.tint
        }
        Text {
            readonly property real fullSize: Math.max(glyph.side * 0.15, 7.5)
            anchors.horizontalCenter: parent.horizontalCenter
            visible: glyph.showsExtension
            width: Math.min(implicitWidth, glyph.width)
            text: glyph.extensionText
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.round(fullSize * 0.7)
            font { family: Theme.roundedFontFamily; pixelSize: Math.round(fullSize); weight: Font.Bold; letterSpacing: 0.3 }
            color: glyph.tint
            opacity: 0.85
        }
    }
}

import QtQuick
import Brimlet.Kit

// A small caption over a row of kit elements.
Text {
    textFormat: Text.PlainText
    color: Theme.ink3
    font { family: Theme.fontFamily; pixelSize: 11; weight: Font.Medium; capitalization: Font.AllUppercase; letterSpacing: 0.8 }
}

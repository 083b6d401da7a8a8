import QtQuick
import Brimlet.Kit

// The small upper-case title above a card. Shows its text as given (already translated).
Text {
    leftPadding: 4
    rightPadding: 4
    textFormat: Text.PlainText
    font { family: Theme.fontFamily; pixelSize: 11; weight: Font.DemiBold; letterSpacing: 1.0; capitalization: Font.AllUppercase }
    color: Theme.ink3
}

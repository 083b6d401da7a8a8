import QtQuick
import QtQuick.Controls
import Brimlet.Kit

// A pop-up menu over a list of choices (rows with a value and a label). It shows the stored
// choice, or nothing when the stored value is none of them; choosing reports the row.
ComboBox {
    id: picker

    required property int current
    signal chosen(int row)

    textRole: "label"
    valueRole: "value"
    currentIndex: current
    implicitHeight: 28
    font { family: Theme.fontFamily; pixelSize: 13 }
    onActivated: (row) => picker.chosen(row)

    background: Rectangle {
        radius: 7
        color: picker.hovered ? Theme.hover : Theme.surface2
        border { width: 1; color: Theme.hairline }
    }
    contentItem: Text {
        leftPadding: 10
        rightPadding: picker.indicator.width + 6
        verticalAlignment: Text.AlignVCenter
        text: picker.displayText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: picker.font
        color: Theme.ink
    }
    indicator: SymbolImage {
        x: picker.width - width - 8
        anchors.verticalCenter: parent.verticalCenter
        symbol: "chevron.down"
        size: 10
        weight: Font.DemiBold
        color: Theme.ink3
    }
}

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
    // qmllint disable unqualified
    // (A delegate may reach ids of its file; Qt 6.4's qmllint cannot follow it there.)
    delegate: ItemDelegate {
        id: choice
        required property int index
        required property string label
        width: picker.width - 8
        height: 26
        highlighted: picker.highlightedIndex === index
        contentItem: Text {
            leftPadding: 6
            verticalAlignment: Text.AlignVCenter
            text: choice.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font { family: Theme.fontFamily; pixelSize: 13; weight: picker.currentIndex === choice.index ? Font.DemiBold : Font.Normal }
            color: choice.highlighted ? Theme.onAccent : Theme.ink
        }
        background: Rectangle {
            radius: 5
            color: choice.highlighted ? Theme.accent : "transparent"
        }
    }
    // qmllint enable unqualified
    popup: Popup {
        y: picker.height + 4
        width: picker.width
        padding: 4
        implicitHeight: contentItem.implicitHeight + 8
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: picker.popup.visible ? picker.delegateModel : null
            currentIndex: picker.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
        }
        background: Rectangle {
            radius: 8
            color: Theme.surface
            border { width: 1; color: Theme.hairline }
        }
    }
    indicator: SymbolImage {
        x: picker.width - width - 8
        anchors.verticalCenter: parent.verticalCenter
        symbol: "chevron.down"
        edge: 10
        weight: Font.DemiBold
        color: Theme.ink3
    }
}

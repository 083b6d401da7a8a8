import QtQuick
import Brimlet.Kit

// One colour with its name and value, over a checker so that translucency shows.
Item {
    id: swatch

    property string name
    property color value

    width: 140
    height: 76

    Rectangle {
        id: chip
        width: parent.width
        height: 38
        radius: 8
        clip: true
        color: Theme.isDark ? "#2a2a2a" : "#dcdcdc"
        Grid {
            columns: 18
            Repeater {
                model: 18 * 5
                Rectangle {
                    required property int index
                    width: 8
                    height: 8
                    color: (index % 18 + Math.floor(index / 18)) % 2 ? (Theme.isDark ? "#3a3a3a" : "#f4f4f4") : "transparent"
                }
            }
        }
        Rectangle { anchors.fill: parent; radius: 8; color: swatch.value; border.color: Theme.hairline; border.width: 1 }
    }
    Text {
        id: label
        anchors { top: chip.bottom; topMargin: 3; left: parent.left }
        text: swatch.name
        textFormat: Text.PlainText
        color: Theme.ink
        font { family: Theme.fontFamily; pixelSize: 11; weight: Font.Medium }
    }
    Text {
        anchors { top: label.bottom; left: parent.left }
        text: swatch.value.a < 1 ? swatch.value.toString() + " " + Math.round(swatch.value.a * 100) + "%" : swatch.value.toString()
        textFormat: Text.PlainText
        color: Theme.ink3
        font { family: Theme.monoFontFamily; pixelSize: 10 }
    }
}

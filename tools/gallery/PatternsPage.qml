import QtQuick
import Brimlet.Kit
import BrimletGallery

// The twelve background patterns, each over the canvas colour.
Item {
    Grid {
        anchors { fill: parent; margins: 14 }
        columns: 4
        spacing: 10

        Repeater {
            model: GalleryCatalog.patternBackgrounds
            Rectangle {
                id: tile
                required property string modelData
                width: 305
                height: 234
                clip: true
                color: Theme.canvas
                border { color: Theme.hairline; width: 1 }
                BackgroundPattern {
                    anchors.fill: parent
                    style: tile.modelData
                    colorScheme: Theme.scheme
                    accent: Theme.accent
                }
                Text {
                    anchors { left: parent.left; top: parent.top; margins: 10 }
                    text: tile.modelData
                    textFormat: Text.PlainText
                    color: Theme.ink2
                    font { family: Theme.fontFamily; pixelSize: 12; weight: Font.Medium }
                }
            }
        }
    }
}

import QtQuick
import Brimlet.Kit
import BrimletGallery

// Tile textures over tiles of the decorative colours: folders and documents, full and half
// intensity, wide and tall.
Item {
    Flow {
        anchors { fill: parent; margins: 20 }
        spacing: 12

        Repeater {
            model: [
                { w: 280, h: 180, symbol: "folder.fill", intensity: 1.0 },
                { w: 280, h: 180, symbol: "doc.fill", intensity: 0.5 },
                { w: 140, h: 260, symbol: "folder.fill", intensity: 1.0 },
                { w: 360, h: 120, symbol: "doc.fill", intensity: 1.0 },
                { w: 120, h: 120, symbol: "folder.fill", intensity: 0.5 },
                { w: 200, h: 200, symbol: "no.such.symbol", intensity: 1.0 },
                { w: 420, h: 260, symbol: "folder.fill", intensity: 1.0 },
                { w: 90, h: 60, symbol: "doc.fill", intensity: 1.0 }
            ]
            Rectangle {
                id: tile
                required property var modelData
                required property int index
                width: modelData.w
                height: modelData.h
                radius: 8
                clip: true
                color: GalleryCatalog.zestPalette[(index * 3) % 10]
                TileTexture {
                    anchors.fill: parent
                    symbol: tile.modelData.symbol
                    intensity: tile.modelData.intensity
                }
                Text {
                    anchors { left: parent.left; bottom: parent.bottom; margins: 8 }
                    text: tile.modelData.symbol + " " + tile.modelData.intensity
                    textFormat: Text.PlainText
                    color: "white"
                    font { family: Theme.fontFamily; pixelSize: 11; weight: Font.DemiBold }
                }
            }
        }
    }
}

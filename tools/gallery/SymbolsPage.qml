import QtQuick
import Brimlet.Kit
import BrimletGallery

// Every symbol of the catalogue, with its name.
Item {
    Grid {
        anchors { fill: parent; margins: 16 }
        columns: 10
        columnSpacing: 6
        rowSpacing: 4

        Repeater {
            model: GalleryCatalog.symbols
            Item {
                id: cell
                required property string modelData
                width: 119
                height: 70
                SymbolImage {
                    anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 6 }
                    symbol: cell.modelData
                    edge: 30
                    color: Theme.ink
                }
                Text {
                    anchors { bottom: parent.bottom; bottomMargin: 6; horizontalCenter: parent.horizontalCenter }
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideMiddle
                    text: cell.modelData
                    textFormat: Text.PlainText
                    color: Theme.ink3
                    font { family: Theme.monoFontFamily; pixelSize: 9 }
                }
            }
        }
    }
}

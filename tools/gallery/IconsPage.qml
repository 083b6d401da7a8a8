import QtQuick
import Brimlet.Kit
import BrimletGallery

// Every icon of the set: plain at three weights, and filled.
Item {
    Grid {
        anchors { fill: parent; margins: 18 }
        columns: 5
        columnSpacing: 10
        rowSpacing: 8

        Repeater {
            model: GalleryCatalog.icons
            Rectangle {
                id: cell
                required property string modelData
                width: 238
                height: 76
                radius: 10
                color: Theme.surface
                border { color: Theme.hairline; width: 1 }

                Row {
                    anchors { left: parent.left; leftMargin: 12; top: parent.top; topMargin: 10 }
                    spacing: 14
                    Repeater {
                        model: [Font.Light, Font.Normal, Font.Bold]
                        SymbolImage {
                            required property int modelData
                            // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
                            // qmllint disable unqualified
                            symbol: cell.modelData
                            // qmllint enable unqualified
                            edge: 26
                            weight: modelData
                            color: Theme.ink
                        }
                    }
                    SymbolImage {
                        symbol: cell.modelData
                        filled: true
                        edge: 26
                        color: Theme.accent
                    }
                    SymbolImage {
                        symbol: cell.modelData
                        edge: 14
                        weight: Font.Medium
                        color: Theme.ink2
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                Text {
                    anchors { left: parent.left; leftMargin: 12; bottom: parent.bottom; bottomMargin: 8 }
                    width: parent.width - 24
                    elide: Text.ElideRight
                    text: cell.modelData + (GalleryCatalog.filledSymbol(cell.modelData) !== cell.modelData ? "  ·  .fill" : "")
                    textFormat: Text.PlainText
                    color: Theme.ink3
                    font { family: Theme.monoFontFamily; pixelSize: 10 }
                }
            }
        }
    }
}

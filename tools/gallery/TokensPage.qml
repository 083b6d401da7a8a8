import QtQuick
import Brimlet.Kit
import BrimletGallery

// The theme tokens, the chart and decorative colours, the accent on a fill, and the fonts.
Item {
    Flow {
        anchors { fill: parent; margins: 20 }
        spacing: 14

        Repeater {
            model: Theme.colorNames
            Swatch {
                required property string modelData
                name: modelData
                value: Theme[modelData]
            }
        }
        Repeater {
            model: GalleryCatalog.zestPalette
            Swatch {
                required property int index
                required property color modelData
                name: "zest " + index
                value: modelData
            }
        }
        Repeater {
            model: ["teal", "blue", "amber", "green", "rose"]
            Swatch {
                required property string modelData
                name: "tone " + modelData
                value: Theme.softTones[modelData]
            }
        }

        Rectangle {
            width: 290
            height: 64
            radius: 12
            color: Theme.accent
            Column {
                anchors.centerIn: parent
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "On accent — Inter Semibold"
                    textFormat: Text.PlainText
                    color: Theme.onAccent
                    font { family: Theme.fontFamily; pixelSize: 15; weight: Font.DemiBold }
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Theme.isDark ? "dark scheme" : "light scheme"
                    textFormat: Text.PlainText
                    color: Theme.onAccent
                    font { family: Theme.fontFamily; pixelSize: 11 }
                }
            }
        }
        Rectangle {
            width: 440
            height: 64
            radius: 12
            color: Theme.surface
            border { color: Theme.hairline; width: 1 }
            Column {
                anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
                spacing: 2
                Text {
                    text: "Inter: Reclaim 12.4 GB of space"
                    textFormat: Text.PlainText
                    color: Theme.ink
                    font { family: Theme.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                }
                Text {
                    text: "Quicksand: Everything looks tidy"
                    textFormat: Text.PlainText
                    color: Theme.ink2
                    font { family: Theme.roundedFontFamily; pixelSize: 13; weight: Font.Bold }
                }
                Text {
                    text: "JetBrains Mono: ~/.cache/thumbnails 0x1F"
                    textFormat: Text.PlainText
                    color: Theme.ink3
                    font { family: Theme.monoFontFamily; pixelSize: 12 }
                }
            }
        }
    }
}

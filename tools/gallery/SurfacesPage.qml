import QtQuick
import QtQuick.Layouts
import Brimlet.Kit

// The page scaffold with a sticky header over scrolling cards, and the surfaces: glass, tinted
// tiles, dividers and game panels with and without glow, tint and chip.
Item {
    PagePlain {
        id: scaffold
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: parent.width * 0.52
        maxWidth: 1080
        topPadding: 24
        horizontalPadding: 40
        scrollable: true
        fadeScrollEdges: true
        stickyHeader: RowLayout {
            spacing: 12
            Text {
                Layout.fillWidth: true
                text: "Sticky header"
                textFormat: Text.PlainText
                color: Theme.ink
                font { family: Theme.fontFamily; pixelSize: 22; weight: Font.Bold }
            }
            SSearchField { placeholder: "Search"; fieldWidth: 180 }
        }

        Column {
            width: parent.width
            spacing: 12
            Repeater {
                model: 9
                GamePanel {
                    id: card
                    required property int index
                    width: parent.width
                    height: 84
                    cornerRadius: 18
                    glow: index % 3 === 0
                    elevated: index % 2 === 0
                    chipText: index === 0 ? "new" : ""
                    Text {
                        anchors { left: parent.left; leftMargin: 18; verticalCenter: parent.verticalCenter }
                        text: "Scrolled card " + (card.index + 1)
                        textFormat: Text.PlainText
                        color: Theme.ink
                        font { family: Theme.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                    }
                }
            }
        }
    }

    Rectangle {
        anchors { left: scaffold.right; top: parent.top; bottom: parent.bottom }
        width: 1
        color: Theme.hairline
    }

    ColumnLayout {
        anchors { left: scaffold.right; right: parent.right; top: parent.top; margins: 24 }
        spacing: 12

        GalleryLabel { text: "Glass: rounded and capsule" }
        RowLayout {
            spacing: 12
            GlassSurface { Layout.preferredWidth: 200; Layout.preferredHeight: 70; cornerRadius: 14 }
            GlassSurface { Layout.preferredWidth: 200; Layout.preferredHeight: 40; capsule: true; cornerRadius: 4 }
        }
        GalleryLabel { text: "Tinted tiles" }
        Row {
            spacing: 10
            Repeater {
                model: [Theme.accent, Theme.teal, Theme.blue, Theme.amber, Theme.green, Theme.rose]
                TintedTile {
                    id: tile
                    required property color modelData
                    width: 44
                    height: 44
                    color: modelData
                    cornerRadius: 12
                    SymbolImage { anchors.centerIn: parent; symbol: "sparkles"; edge: 20; color: tile.modelData }
                }
            }
        }
        GalleryLabel { text: "Divider" }
        SDivider { Layout.fillWidth: true }
        GalleryLabel { text: "Game panels: plain, glow, elevated glow with tint, chip" }
        GridLayout {
            columns: 2
            columnSpacing: 12
            rowSpacing: 12
            GamePanel { Layout.preferredWidth: 250; Layout.preferredHeight: 110; cornerRadius: 18 }
            GamePanel { Layout.preferredWidth: 250; Layout.preferredHeight: 110; cornerRadius: 18; glow: true }
            GamePanel { Layout.preferredWidth: 250; Layout.preferredHeight: 110; cornerRadius: 18; glow: true; elevated: true; tint: Theme.green }
            GamePanel { Layout.preferredWidth: 250; Layout.preferredHeight: 110; cornerRadius: 18; glow: true; elevated: true; chipText: "best week" }
        }
    }
}

import QtQuick
import QtQuick.Controls
import Brimlet.Kit

// One row of an SMenu: an optional system symbol before the text; a destructive row is drawn in
// the theme's rose.
MenuItem {
    id: item

    // A system-symbol name; empty leaves the symbol's place free so texts stay aligned.
    property string symbol: ""
    property bool destructive: false
    readonly property color tint: destructive ? Theme.rose : Theme.ink

    implicitHeight: visible ? 28 : 0
    // The row draws all it shows; the style's own check mark and submenu arrow stay unmade.
    indicator: null
    arrow: null
    leftPadding: 8
    rightPadding: 12
    contentItem: Row {
        spacing: 8
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            symbol: item.symbol
            edge: 13
            color: item.enabled ? item.tint : Theme.ink3
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: item.text
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 13 }
            color: item.enabled ? item.tint : Theme.ink3
        }
    }
    background: Rectangle {
        radius: 6
        color: item.highlighted ? Theme.hover : "transparent"
    }
}

import QtQuick
import Brimlet.Kit

// A round arrow button over an end of the ecosystem strip; it grows in from nothing when chips
// lie beyond that end.
KitControl {
    id: arrow

    property string symbol: ""
    property bool shown: false
    signal action()

    width: 26
    height: 26
    enabled: shown
    visible: opacity > 0
    opacity: shown ? 1 : 0
    scale: shown ? 1 : 0.00001
    onTriggered: action()

    Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
    Behavior on scale { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }

    SoftShadow {
        anchors { fill: parent; margins: -6; topMargin: 2 - 6; bottomMargin: -2 - 6 }
        blurRadius: 6
        cornerRadius: width
        color: Qt.rgba(0, 0, 0, Theme.isDark ? 0.35 : 0.10)
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.surface2
        border { width: 1; color: Theme.hairline }
    }
    SymbolImage {
        anchors.centerIn: parent
        symbol: arrow.symbol
        edge: 11
        weight: Font.Bold
        color: Theme.ink2
    }
}

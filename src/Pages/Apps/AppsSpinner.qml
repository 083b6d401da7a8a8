import QtQuick
import QtQuick.Controls

// A small spinner in one colour.
BusyIndicator {
    id: spinner

    property color tint: "white"

    implicitWidth: 18
    implicitHeight: 18
    palette.dark: spinner.tint
}

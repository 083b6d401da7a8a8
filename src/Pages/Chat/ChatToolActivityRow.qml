import QtQuick
import Brimlet.Kit

// One tool call: its symbol, with a short line down to the next call, then its label and the
// one-line summary of its result.
Item {
    id: row

    required property string label
    required property string symbol
    required property string summary
    required property bool last

    implicitHeight: Math.max(18, 1 + labelText.implicitHeight) + (row.last ? 0 : 12)

    Rectangle {
        objectName: "connector"
        visible: !row.last
        x: 7.5; y: 18
        width: 1; height: 10
        color: Qt.alpha(Theme.ink3, 0.25)
    }
    SymbolImage {
        y: 2
        width: 16; height: 16
        symbol: row.symbol
        edge: 11
        weight: Font.DemiBold
        color: Theme.ink3
    }
    Text {
        id: labelText
        x: 26; y: 1
        text: row.label
        textFormat: Text.PlainText
        color: Theme.ink2
        font { family: Theme.fontFamily; pixelSize: 13 }
    }
    Text {
        objectName: "summary"
        visible: row.summary.length > 0
        anchors { left: labelText.right; leftMargin: 6; verticalCenter: labelText.verticalCenter }
        width: Math.max(0, row.width - x)
        text: row.summary
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Theme.ink3
        font { family: Theme.fontFamily; pixelSize: 13 }
    }
}

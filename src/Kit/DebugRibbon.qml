import QtQuick
import Brimlet.Kit

// A small amber pill with a ladybug and one line of monospaced diagnostics. It draws nothing and
// takes no space unless `shown` (the debug-mode preference), so a page can place it always.
// A label too long for `maximumWidth` keeps its start and end. Screen readers skip it.
Item {
    id: root

    required property string label
    property bool shown: false
    property real maximumWidth: Infinity

    visible: shown
    Accessible.ignored: true
    implicitWidth: shown ? pill.width + 2 * 4 : 0
    implicitHeight: shown ? pill.height : 0

    Rectangle {
        id: pill
        objectName: "debugPill"
        x: 4
        width: row.width + 2 * 10
        height: row.height + 2 * 4
        radius: 6
        color: Qt.alpha(Theme.amber, 0.12)

        Row {
            id: row
            x: 10
            y: 4
            spacing: 6

            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "ladybug.fill"
                edge: 9
                weight: Font.Bold
                color: Theme.amber
            }
            Text {
                objectName: "debugLabel"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, Math.min(implicitWidth, root.maximumWidth - 2 * 4 - 2 * 10 - 9 - 6))
                text: root.label
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                maximumLineCount: 1
                color: Theme.amber
                font { family: Theme.monoFontFamily; pixelSize: 11; weight: Font.Medium }
            }
        }
    }
}

import QtQuick
import Brimlet.Kit

// A small amber pill of diagnostics for developers, shown only while the debug-mode preference
// (`shown`) is on; otherwise it takes no space. Screen readers skip it.
Item {
    id: root

    property string label: ""
    property bool shown: false
    // Past this the label is shortened in the middle.
    property real maxTextWidth: 640

    visible: shown
    implicitWidth: shown ? pill.width + 8 : 0
    implicitHeight: shown ? pill.height : 0
    Accessible.ignored: true

    Rectangle {
        id: pill
        anchors.centerIn: parent
        width: row.implicitWidth + 20
        height: row.implicitHeight + 8
        radius: 6
        color: Qt.alpha(Theme.amber, 0.12)

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6

            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "ladybug.fill"
                size: 9
                weight: Font.Bold
                color: Theme.amber
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, root.maxTextWidth)
                text: root.label
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                maximumLineCount: 1
                font { family: Theme.monoFontFamily; pixelSize: 11; weight: Font.Medium }
                color: Theme.amber
            }
        }
    }
}

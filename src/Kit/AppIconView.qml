import QtQuick
import Brimlet.Kit

// The icon of an application bundle, or of any file, at `path`: at once a rounded tile with the
// first letter of `name` in the colour of `tone`, then the real icon as soon as it is loaded.
// Always `edge` by `edge`. The icon is looked up off the GUI thread and kept for the whole program.
Item {
    id: root

    required property string path
    required property string name
    required property real edge
    property string tone: "teal"  // teal, blue, amber, green or rose

    width: edge
    height: edge
    implicitWidth: edge
    implicitHeight: edge

    Rectangle {
        objectName: "appIconTile"
        anchors.fill: parent
        visible: !icon.loaded
        radius: root.edge * 0.22
        color: Qt.alpha(Theme.tones[root.tone] ?? Theme.teal, 0.35)

        Text {
            anchors.centerIn: parent
            text: icon.letter
            textFormat: Text.PlainText
            color: Theme.white
            font.family: Theme.fontFamily
            font.pixelSize: Math.max(1, root.edge * 0.5)
            font.bold: true
        }
    }

    AppIconItem {
        id: icon
        objectName: "appIcon"
        anchors.fill: parent
        path: root.path
        name: root.name
    }
}

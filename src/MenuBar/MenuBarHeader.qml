import QtQuick
import Brimlet
import Brimlet.Kit

// The app mark, the title and the disk's health word on a capsule of its colour.
Item {
    id: header

    required property MenuBarModel panel
    readonly property color healthColor: panel.health === "good" ? Theme.green
                                       : panel.health === "fair" ? Theme.amber : Theme.rose

    implicitHeight: 22 + 24

    MenuBarAppMark {
        id: mark
        anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
        width: 22
        height: 22
    }
    Text {
        anchors { left: mark.right; leftMargin: 10; verticalCenter: parent.verticalCenter }
        text: "Brimlet"
        textFormat: Text.PlainText
        font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
        color: Theme.ink
    }
    Rectangle {
        objectName: "healthCapsule"
        anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
        width: health.implicitWidth + 16
        height: health.implicitHeight + 6
        radius: height / 2
        color: Qt.alpha(header.healthColor, 0.14)

        Text {
            id: health
            anchors.centerIn: parent
            text: header.panel.healthLabel
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 11; weight: Font.Medium }
            color: header.healthColor
        }
    }
}

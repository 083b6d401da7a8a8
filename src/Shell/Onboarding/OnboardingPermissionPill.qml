import QtQuick
import Brimlet
import Brimlet.Kit

// Whether access is granted: a dot in a halo and the state's text on a capsule. A change
// cross-fades the text and recolours the dot, the halo and the text together.
Rectangle {
    id: pill

    required property bool granted
    required property string text

    readonly property color tone: granted ? Theme.accent : Theme.ink3

    objectName: "permissionPill"
    implicitWidth: content.implicitWidth + 28
    implicitHeight: content.implicitHeight + 16
    radius: height / 2
    color: Theme.surface2
    border { width: 1; color: Theme.hairline }
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Behavior on implicitWidth { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 10

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            radius: 9
            color: Qt.alpha(pill.tone, pill.granted ? 0.18 : 0.14)
            Behavior on color { ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
            Rectangle {
                anchors.centerIn: parent
                width: 8
                height: 8
                radius: 4
                color: pill.tone
                Behavior on color { ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
            }
        }
        // The old text fades out while the new one fades in, over the width of the new one.
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: current.implicitWidth
            height: current.implicitHeight
            Text {
                id: current
                objectName: "pillText"
                text: pill.text
                textFormat: Text.PlainText
                color: pill.granted ? Theme.ink : Theme.ink2
                font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
                Behavior on color { ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
            }
            Text {
                id: previous
                property string last: ""
                text: last
                textFormat: Text.PlainText
                color: current.color
                font: current.font
                opacity: 0
            }
        }
    }

    property string shownText: ""
    onTextChanged: {
        if (shownText !== "") {
            previous.last = shownText
            fadeOut.restart()
            fadeIn.restart()
        }
        shownText = text
    }
    Component.onCompleted: shownText = text
    NumberAnimation { id: fadeIn; target: current; property: "opacity"; from: 0; to: 1; duration: 250; easing.type: Easing.OutCubic }
    NumberAnimation { id: fadeOut; target: previous; property: "opacity"; from: 1; to: 0; duration: 250; easing.type: Easing.OutCubic }
}

import QtQuick
import Brimlet.Kit

// The gallery's bar: the pages and the scheme.
Rectangle {
    id: bar

    property var pages: []
    property string page
    property string scheme
    signal pageChosen(string name)
    signal schemeChosen(string name)

    height: 44
    color: Theme.surface

    Row {
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        spacing: 6
        Repeater {
            model: bar.pages
            delegate: Rectangle {
                required property string modelData
                width: label.implicitWidth + 24
                height: 28
                radius: 14
                // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
                // qmllint disable unqualified
                color: modelData === bar.page ? Theme.accentSoft2 : "transparent"
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: parent.modelData
                    textFormat: Text.PlainText
                    color: Theme.ink
                    font { family: Theme.fontFamily; pixelSize: 13; weight: Font.Medium }
                }
                TapHandler { onTapped: bar.pageChosen(parent.modelData) }
                // qmllint enable unqualified
            }
        }
    }

    Rectangle {
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        width: schemeLabel.implicitWidth + 24
        height: 28
        radius: 14
        color: Theme.surface2
        Text {
            id: schemeLabel
            anchors.centerIn: parent
            text: bar.scheme === "light" ? "Light" : "Dark"
            textFormat: Text.PlainText
            color: Theme.ink2
            font { family: Theme.fontFamily; pixelSize: 13 }
        }
        TapHandler { onTapped: bar.schemeChosen(bar.scheme === "light" ? "dark" : "light") }
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.hairline
    }
}

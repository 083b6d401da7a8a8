import QtQuick
import Brimlet.Kit

// One group of the shortcuts card: its title in small capitals over a card of rows, with a
// hairline between two rows.
Column {
    id: group

    required property string title
    required property var entries  // a list model of rows description, keys, last

    spacing: 6

    Text {
        objectName: "shortcutGroupTitle"
        text: group.title
        textFormat: Text.PlainText
        color: Theme.ink3
        font { family: Theme.fontFamily; pixelSize: 10; weight: Font.DemiBold; letterSpacing: 0.6 }
    }

    Rectangle {
        width: group.width
        height: rows.implicitHeight
        radius: 10
        color: Theme.surface

        Column {
            id: rows
            width: parent.width

            Repeater {
                model: group.entries

                Item {
                    id: row
                    required property string description
                    required property string keys
                    required property bool last
                    // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
                    // qmllint disable unqualified
                    width: rows.width
                    // qmllint enable unqualified
                    height: 8 + Math.max(description.implicitHeight, keys.height) + 8

                    Text {
                        id: description
                        objectName: "shortcutDescription"
                        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                        width: Math.max(0, keys.x - 12 - x)
                        elide: Text.ElideRight
                        text: row.description
                        textFormat: Text.PlainText
                        color: Theme.ink
                        font { family: Theme.fontFamily; pixelSize: 13 }
                    }
                    Rectangle {
                        id: keys
                        objectName: "shortcutKeys"
                        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        width: keyText.implicitWidth + 2 * 8
                        height: keyText.implicitHeight + 2 * 3
                        radius: height / 2
                        color: Theme.surface2

                        Text {
                            id: keyText
                            anchors.centerIn: parent
                            text: row.keys
                            textFormat: Text.PlainText
                            color: Theme.ink2
                            font { family: Theme.roundedFontFamily; pixelSize: 12; weight: Font.DemiBold }
                        }
                    }
                    Rectangle {
                        objectName: "shortcutDivider"
                        visible: !row.last
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 12; rightMargin: 12 }
                        height: 1
                        color: Theme.hairline
                    }
                }
            }
        }
    }
}

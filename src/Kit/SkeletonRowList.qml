import QtQuick
import Brimlet.Kit

// A loading placeholder of `count` list rows: an icon block, two lines and a trailing value, with
// hairlines between the rows. Hidden from screen readers.
Column {
    id: root

    property int count: 0

    Accessible.ignored: true

    Repeater {
        model: Math.max(0, root.count)
        Column {
            id: entry
            required property int index
            // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
            // qmllint disable unqualified
            width: root.width
            // qmllint enable unqualified

            Item {
                width: parent.width
                height: 32 + 24

                Rectangle {
                    id: icon
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    width: 32; height: 32; radius: 6
                    color: Theme.hover
                }
                Column {
                    anchors { left: icon.right; leftMargin: 14; verticalCenter: parent.verticalCenter }
                    spacing: 6
                    Rectangle { width: 180; height: 12; radius: 3; color: Theme.hover }
                    Rectangle { width: 120; height: 10; radius: 3; color: Theme.hover }
                }
                Rectangle {
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    width: 60; height: 12; radius: 3
                    color: Theme.hover
                }
            }
            Rectangle {
                x: 66
                // qmllint disable unqualified
                visible: entry.index < root.count - 1
                // qmllint enable unqualified
                width: parent.width - 66
                // Half a point drawn as a whole pixel at half the strength, so every line shows.
                height: 1
                color: Qt.alpha(Theme.hairline, 0.35 * 0.5 * Theme.hairline.a)
            }
        }
    }
}

import QtQuick
import Brimlet.Kit

// Placeholder rows while a list loads for the first time: an icon, a title over a subtitle and a
// trailing value per row, with hairlines between the rows. Screen readers skip it.
Column {
    id: root

    property int count: 8

    Accessible.ignored: true

    Repeater {
        model: Math.max(0, root.count)

        // A delegate here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
        // qmllint disable unqualified
        Column {
            id: entry
            required property int index
            width: root.width

            Item {
                width: parent.width
                height: 32 + 2 * 12

                SkeletonBlock {
                    id: icon
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    width: 32; height: 32; radius: 6
                }
                Column {
                    anchors { left: icon.right; leftMargin: 14; verticalCenter: parent.verticalCenter }
                    spacing: 6
                    SkeletonBlock { width: 180; height: 12; radius: 3 }
                    SkeletonBlock { width: 120; height: 10; radius: 3 }
                }
                SkeletonBlock {
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    width: 60; height: 12; radius: 3
                }
            }
            Rectangle {
                objectName: "skeletonSeparator"
                x: 66
                visible: entry.index < root.count - 1
                width: Math.max(0, parent.width - 66)
                height: 0.5
                color: Qt.alpha(Theme.hairline, Theme.hairline.a * 0.35)
            }
        }
        // qmllint enable unqualified
    }
}

import QtQuick
import Brimlet.Kit

// Placeholder rows in the shape of a list while its first load runs: an icon, a title and a
// subtitle, a trailing value, with hairlines between rows. Screen readers skip it.
Column {
    id: root

    required property int count

    Accessible.ignored: true

    Repeater {
        model: Math.max(0, root.count)

        Item {
            id: row
            required property int index
            // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
            // qmllint disable unqualified
            width: root.width
            height: 12 + 32 + 12 + (separator.visible ? separator.height : 0)

            SkeletonBlock {
                x: 16; y: 12; width: 32; height: 32; radius: 6
                color: Theme.hover
                reduceMotion: Theme.reduceMotion
            }
            Column {
                x: 16 + 32 + 14
                y: 12 + (32 - height) / 2
                spacing: 6
                SkeletonBlock { width: 180; height: 12; radius: 3; color: Theme.hover; reduceMotion: Theme.reduceMotion }
                SkeletonBlock { width: 120; height: 10; radius: 3; color: Theme.hover; reduceMotion: Theme.reduceMotion }
            }
            SkeletonBlock {
                // At least 8 between the subtitle and the value.
                x: Math.max(16 + 32 + 14 + 180 + 8, row.width - 16 - width)
                y: 12 + (32 - height) / 2
                width: 60; height: 12; radius: 3
                color: Theme.hover
                reduceMotion: Theme.reduceMotion
            }
            Rectangle {
                id: separator
                objectName: "skeletonSeparator"
                visible: row.index < root.count - 1
                x: 66
                y: 12 + 32 + 12
                width: Math.max(0, row.width - 66)
                height: 0.5
                color: Theme.hairline
                opacity: 0.35
            }
            // qmllint enable unqualified
        }
    }
}

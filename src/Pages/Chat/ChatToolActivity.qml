import QtQuick
import Brimlet
import Brimlet.Kit

// A run of tool calls: one row per call on a thin timeline, then "Worked for <n>s" once none of
// them is running. Starts 36 in, in the column of the replies' text.
Column {
    id: stream

    required property ToolActivityGroup group

    leftPadding: 36

    Repeater {
        model: stream.group.rows
        // The delegate reaches this file's root, which Qt 6.4's qmllint cannot follow.
        // qmllint disable unqualified
        delegate: ChatToolActivityRow { width: stream.width - stream.leftPadding }
        // qmllint enable unqualified
    }
    Text {
        objectName: "workedFor"
        visible: text.length > 0
        topPadding: 8
        leftPadding: 26
        text: stream.group.workedFor
        textFormat: Text.PlainText
        color: Theme.ink3
        font { family: Theme.fontFamily; pixelSize: 12 }
    }
}

import QtQuick
import Brimlet
import Brimlet.Kit

// One row of the sample transcript, drawn by the view of its kind.
Loader {
    id: row

    required property string kind
    required property string text
    required property bool streaming
    required property ToolActivityGroup group
    required property string provider
    required property var trashedPaths

    sourceComponent: row.kind === "user" ? user : row.kind === "tools" ? tools : assistant

    // The components reach this file's root, which Qt 6.4's qmllint cannot follow.
    // qmllint disable unqualified
    Component {
        id: user
        ChatUserBubble { width: row.width; text: row.text }
    }
    Component {
        id: assistant
        ChatAssistantRow {
            width: row.width
            text: row.text
            streaming: row.streaming
            provider: row.provider
            trashedPaths: row.trashedPaths
        }
    }
    Component {
        id: tools
        ChatToolActivity { width: row.width; group: row.group }
    }
    // qmllint enable unqualified
}

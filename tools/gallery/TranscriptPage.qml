import QtQuick
import Brimlet
import Brimlet.Kit
import BrimletGallery

// A conversation with every kind of transcript row in a ListView over a list, as the chat page
// will show it; beside it the setup prompt and a reply that has not started yet.
Item {
    id: page

    GalleryTranscript { id: sample }

    ListView {
        id: transcript
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 24 }
        width: parent.width * 0.62
        spacing: 20
        clip: true
        model: sample.rows
        // The delegate reaches this file's ids, which Qt 6.4's qmllint cannot follow.
        // qmllint disable unqualified
        delegate: GalleryTranscriptRow {
            width: transcript.width
            provider: "ollama"
            trashedPaths: sample.trashedPaths
        }
        // qmllint enable unqualified
    }
    Column {
        anchors { left: transcript.right; right: parent.right; top: parent.top; margins: 24 }
        spacing: 16

        Rectangle {
            width: parent.width
            height: 420
            radius: 12
            color: Theme.surface
            border { width: 1; color: Theme.hairline }
            ChatSetupPrompt { anchors.fill: parent }
        }
        ChatAssistantRow { width: parent.width; text: ""; streaming: true; provider: "" }
    }
}

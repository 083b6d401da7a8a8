import QtQuick
import Brimlet
import Brimlet.Kit

// A conversation with every kind of transcript row, and the setup prompt beside it.
Item {
    id: page

    readonly property string reply: "## Where your space went\n\n"
        + "Your **Downloads** folder holds *most* of it: ~~42 GB~~ 38 GB, with `*.iso` files the largest. "
        + "See [the guide](https://example.org/guide).\n\n"
        + "> Old installers are safe to remove once the apps are set up.\n\n"
        + "1. Review the installers\n   - `ubuntu.iso` — 5 GB\n   - [x] checked already\n2. Empty the Trash\n\n"
        + "```sh\nfind ~/Downloads -name '*.iso' -size +1G -print\n```\n\n"
        + "| Folder | Size |\n|---|--:|\n| Downloads | 38 GB |\n| Videos | 12 GB |\n\n---\n\n"
        + "<b>raw html</b> and ![an image](https://example.org/x.png) stay inert."

    Flickable {
        id: transcript
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 24 }
        width: parent.width * 0.62
        contentHeight: rows.implicitHeight
        clip: true

        Column {
            id: rows
            width: transcript.width
            spacing: 18

            ChatUserBubble { width: rows.width; text: "What is using my disk? Please check **Downloads** first." }
            ChatAssistantRow { width: rows.width; text: page.reply; streaming: false; provider: "ollama" }
            ChatUserBubble { width: rows.width; text: "ok" }
            ChatAssistantRow { width: rows.width; text: "Looking at **the Trash"; streaming: true; provider: "ollama" }
            ChatAssistantRow { width: rows.width; text: ""; streaming: true; provider: "" }
        }
    }
    Rectangle {
        anchors { left: transcript.right; right: parent.right; top: parent.top; bottom: parent.bottom; margins: 24 }
        radius: 12
        color: Theme.surface
        border { width: 1; color: Theme.hairline }
        ChatSetupPrompt { anchors.fill: parent }
    }
}

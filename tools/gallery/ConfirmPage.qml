import QtQuick
import Brimlet.Kit

// The confirmation overlay over a page, destructive and not, with a few locations and with more
// than fit. Each overlay asks again after a confirm or cancel, with the other list.
Item {
    id: page

    property string background: "spotlight"

    function locations(count) {
        const names = ["node_modules", "target", "build", ".gradle", "DerivedData", "__pycache__", ".next", "dist"]
        let paths = []
        for (let i = 0; i < count; ++i)
            paths.push("/home/robin/Projects/" + ["atlas", "brook", "cinder", "delta", "ember"][i % 5]
                       + "-service-" + (i + 1) + "/packages/core/" + names[i % names.length])
        return paths
    }

    Row {
        anchors.fill: parent

        Repeater {
            model: [
                { destructive: true, count: 3 },
                { destructive: false, count: 20 }
            ]

            Item {
                id: pane
                required property var modelData
                property int count: modelData.count
                // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
                // qmllint disable unqualified
                width: page.width / 2
                height: page.height
                clip: true

                TkCanvas { anchors.fill: parent; background: page.background }
                // qmllint enable unqualified

                SEmptyState {
                    anchors { left: parent.left; right: parent.right; top: parent.top }
                    symbol: "tray"
                    title: "Nothing to review yet"
                    description: "Run a scan to see what can be cleaned."
                }

                ZestConfirmOverlay {
                    id: overlay
                    anchors.fill: parent
                    item: "request"
                    content: ({
                        title: pane.modelData.destructive
                            ? "Move " + pane.count + " folders (4.2 GB) to the Trash?"
                            : "Purge " + pane.count + " build folders from your projects?",
                        message: pane.modelData.destructive
                            ? "They go to the Trash, so you can put them back until you empty it."
                            : "Your tools regenerate these folders the next time you build.",
                        confirmLabel: pane.modelData.destructive ? "Move to Trash" : "Purge",
                        confirmSymbol: pane.modelData.destructive ? "trash" : "sparkles",
                        destructive: pane.modelData.destructive,
                        details: [
                            { label: "What", text: "Build output and dependency caches.\nSource code is never touched." },
                            { label: "Recovery", text: "Undo from the toast, or restore from the Trash." }
                        ],
                        paths: page.locations(pane.count)
                    })
                    onItemChanged: if (item === undefined) askAgain.restart()
                }

                Timer {
                    id: askAgain
                    interval: 600
                    onTriggered: {
                        pane.count = pane.count === 3 ? 20 : 3
                        overlay.item = "request"
                    }
                }
            }
        }
    }
}

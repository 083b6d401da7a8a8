import QtQuick
import Brimlet.Kit

// The hero landing at rest and while its job runs (breathing, with progress and a cancel chip).
Item {
    id: page

    property string background: "spotlight"

    Row {
        anchors.fill: parent

        Repeater {
            model: [false, true]

            Item {
                id: pane
                required property bool modelData
                // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
                // qmllint disable unqualified
                width: page.width / 2
                height: page.height
                clip: true

                TkCanvas { anchors.fill: parent; background: page.background }
                // qmllint enable unqualified

                HeroLanding {
                    anchors.fill: parent
                    heroSymbol: "bolt"
                    heroTint: Theme.accent
                    title: "Quick Sweep"
                    description: "Finds caches, logs and leftovers that are safe to remove, and shows them for review before anything moves."
                    actionLabel: pane.modelData ? "Scanning" : "Start Quick Sweep"
                    inProgress: pane.modelData
                    progress: 42.5
                    cancelAction: function() {}

                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 8
                        Repeater {
                            model: ["Caches", "Logs", "Leftovers", "Downloads"]
                            SBadge { required property string modelData; tone: "neutral"; text: modelData }
                        }
                    }
                }
            }
        }
    }
}

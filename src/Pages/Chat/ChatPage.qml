import QtQuick
import Brimlet
import Brimlet.Kit

// The assistant page: the header, then the setup prompt, the greeting with the composer, or the
// conversation with the composer docked below it. The file inspector slides in over it, and the
// confirmation covers everything. The page's own state (the open inspector, the pending move, the
// trashed marks) lives only while it is shown; the conversation lives in the store.
Item {
    id: page

    required property AppState appState
    property var confirming: null
    property bool inspectorOpen: false
    // The band at the bottom a toast must leave free: the docked composer and the space under it.
    readonly property real toastClearance: dock.visible && dock.docked ? dock.height - composer.y : 0

    ChatPageModel {
        id: chatModel
        appState: page.appState
        onTrashedPathsChanged: inspector.setTrashedPaths(chatModel.trashedPaths)
    }
    ChatInspectorModel { id: inspector }

    function openInspector(mentions) {
        inspector.open(mentions, chatModel.trashedPaths)
        inspectorOpen = true
    }

    Rectangle { anchors.fill: parent; color: Theme.canvas }

    component HeaderButton: Rectangle {
        id: headerButton
        required property string symbol
        required property string tooltip
        signal clicked()
        width: 28; height: 28; radius: 14
        color: Qt.alpha(Theme.surface, 0.5)
        Accessible.role: Accessible.Button
        Accessible.name: tooltip
        SymbolImage { anchors.centerIn: parent; symbol: headerButton.symbol; edge: 12; weight: Font.DemiBold; color: Theme.ink3 }
        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: headerButton.clicked() }
    }

    Item {
        id: header
        width: parent.width
        height: 56
        Text {
            font.family: Theme.fontFamily
            x: 24
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.tr("Assistant", chatModel.language)
            font.pixelSize: 15; font.weight: Font.DemiBold; font.letterSpacing: -0.2
            color: Theme.ink
        }
        Row {
            anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter }
            spacing: 12
            HeaderButton {
                objectName: "stopButton"
                visible: chatModel.streaming
                symbol: "stop.fill"
                tooltip: L10n.tr("Stop", chatModel.language)
                onClicked: chatModel.stop()
            }
            HeaderButton {
                objectName: "newChatButton"
                visible: !chatModel.isEmpty
                symbol: "square.and.pencil"
                tooltip: L10n.tr("New chat", chatModel.language)
                onClicked: chatModel.newChat()
            }
        }
    }

    Item {
        id: body
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }

        ChatSetupPrompt {
            objectName: "setupPrompt"
            anchors.fill: parent
            visible: !chatModel.configured
            onOpenSettings: chatModel.openSettings()
        }

        // The greeting, centred with the composer under it.
        Column {
            id: emptyState
            objectName: "emptyState"
            visible: chatModel.configured && chatModel.isEmpty
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 732)
            spacing: 28
            Column {
                id: hero
                width: parent.width
                spacing: 10
                Text {
                    font.family: Theme.fontFamily
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.tr("How can I help you clean up?", chatModel.language)
                    font.pixelSize: 30; font.weight: Font.DemiBold; font.letterSpacing: -0.7
                    color: Theme.ink
                    wrapMode: Text.Wrap
                }
                Text {
                    font.family: Theme.fontFamily
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, 440)
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.tr("I inspect your storage and hand you a review card. I never delete anything on my own.", chatModel.language)
                    font.pixelSize: 14
                    color: Theme.ink3
                    wrapMode: Text.Wrap
                }
            }
            Item {
                id: emptySlot
                width: parent.width
                height: composer.implicitHeight
            }
        }

        ListView {
            id: transcript
            objectName: "transcript"
            visible: chatModel.configured && !chatModel.isEmpty
            anchors.fill: parent
            anchors.bottomMargin: 0
            clip: true
            spacing: 20
            topMargin: 24
            // Every row keeps its item, so the view knows every row's height and its end stays
            // put; a row's own blocks have items only near the screen, so rows cost little.
            cacheBuffer: 100000000
            readonly property real column: Math.min(width - 48, 780)
            model: chatModel.groups
            // qmllint disable unqualified
            // (A delegate reaches ids of its file; Qt 6.4's qmllint cannot follow it there.)
            delegate: ChatTranscriptRow {
                x: (ListView.view.width - width) / 2
                width: transcript.column
                onOpenMentions: (mentions) => page.openInspector(mentions)
            }
            footer: Column {
                x: (transcript.width - width) / 2
                width: transcript.column
                spacing: 20
                topPadding: transcript.count > 0 ? 20 : 0
                ChatAssistantRow {
                    objectName: "streamingBubble"
                    width: parent.width
                    visible: chatModel.showsStreamingBubble
                    text: ""
                    blocks: chatModel.streamingBlocks
                    streaming: true
                    provider: chatModel.provider
                }
                Repeater {
                    model: chatModel.proposals
                    delegate: ChatProposalCard {
                        width: parent.width
                        chat: chatModel
                        onConfirmRequested: (id) => page.confirming = chatModel.proposalRequest(id)
                    }
                }
                ChatBanner {
                    objectName: "errorBanner"
                    width: parent.width
                    visible: chatModel.hasError
                    symbol: "exclamationmark.triangle.fill"
                    message: chatModel.errorText
                }
                ChatBanner {
                    objectName: "toolWarning"
                    width: parent.width
                    visible: chatModel.showsToolWarning
                    symbol: "wrench.and.screwdriver"
                    title: L10n.tr("This model didn't use any tools.", chatModel.language)
                    message: L10n.tr("The assistant needs a model that supports function / tool calling to inspect your files. Try GPT-4o, Claude, Gemini, Grok, DeepSeek V3, or Mistral Large in Settings → AI.", chatModel.language)
                    fill: 0.06
                    edge: 0.28
                }
                Item { width: 1; height: 110 }
            }
            // qmllint enable unqualified
            // After the rows have been laid out.
            function scrollToEnd() {
                transcript.followsEnd = true
                scrollTimer.restart()
            }
            // At the end, the view stays there as rows and blocks come in (a finished reply's
            // blocks come after it ended), until the reader scrolls away from it.
            property bool followsEnd: true
            onMovementStarted: transcript.followsEnd = false  // the reader's hand leads while it moves
            onMovementEnded: transcript.followsEnd = transcript.atYEnd
            onContentHeightChanged: if (transcript.followsEnd) scrollTimer.restart()
            Timer {
                id: scrollTimer
                interval: 0
                // The footer (proposals, banners, the space under the composer) is part of the end.
                // Not once the reader has scrolled away since it was started.
                onTriggered: if (transcript.followsEnd) transcript.contentY = Math.max(transcript.originY - transcript.topMargin, transcript.originY + transcript.contentHeight - transcript.height)
            }
        }
        // A new row (a finished reply takes the place of its bubble) and a new proposal card are
        // brought into view. (The model says `changed` for anything, so the counts are watched for
        // their own changes.)
        Item {
            readonly property int rows: chatModel.timelineCount
            readonly property int proposals: chatModel.proposalCount
            onRowsChanged: transcript.scrollToEnd()
            onProposalsChanged: transcript.scrollToEnd()
        }

        // The composer: in the greeting while the conversation is empty, docked at the bottom
        // otherwise, over a fade that hides the transcript scrolling under it.
        Item {
            id: dock
            visible: chatModel.configured
            readonly property bool docked: !chatModel.isEmpty
            width: parent.width
            height: docked ? composer.implicitHeight + 60 : composer.implicitHeight
            y: docked ? parent.height - height : (parent.height - emptyState.height) / 2 + hero.height + emptyState.spacing
            Behavior on y { SpringAnimation { spring: 3; damping: 0.4 } }
            Rectangle {
                visible: dock.docked
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.alpha(Theme.canvas, 0) }
                    GradientStop { position: 40 / dock.height; color: Theme.canvas }
                    GradientStop { position: 1; color: Theme.canvas }
                }
            }
            ChatComposer {
                id: composer
                objectName: "composer"
                x: (parent.width - width) / 2
                y: dock.docked ? 40 : 0
                width: Math.min(parent.width - 48, dock.docked ? 780 : 732)
                model: chatModel
                onSent: transcript.scrollToEnd()  // the question and its answer are what the reader wants now
            }
        }
    }

    // The inspector over a dimmed page; a click beside it closes it.
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.25)
        opacity: page.inspectorOpen ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
        MouseArea { anchors.fill: parent; onClicked: page.inspectorOpen = false }
    }
    ChatFileInspector {
        objectName: "fileInspector"
        width: 420
        height: parent.height
        x: page.inspectorOpen ? page.width - width : page.width
        visible: x < page.width
        Behavior on x { SpringAnimation { spring: 4; damping: 0.5 } }
        inspector: inspector
        chat: chatModel
        onCloseRequested: page.inspectorOpen = false
        onTrashRequested: {
            const request = chatModel.bulkRequest(inspector)
            if (request)
                page.confirming = request
        }
    }

    onConfirmingChanged: if (confirming !== null) overlay.item = confirming

    ZestConfirmOverlay {
        id: overlay
        objectName: "chatConfirm"
        anchors.fill: parent
        content: page.confirming !== null ? chatModel.confirmContent(page.confirming) : null
        onItemChanged: if (item === undefined || item === null) page.confirming = null
        onConfirmed: (request) => chatModel.confirm(request)
    }
}

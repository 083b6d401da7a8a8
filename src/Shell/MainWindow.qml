import QtQuick
import QtQuick.Controls
import Brimlet

// The "main" window. Its content is rebuilt from scratch when the UI language changes; the
// commands' menu bar appears on Alt, over the page, and their shortcuts work at any time.
ApplicationWindow {
    id: window
    required property AppState appState
    required property MenuCommands commands
    property string language: "en"

    title: "Brimlet"
    width: 900
    height: 600
    minimumWidth: 800
    minimumHeight: 600
    property bool menuShown: false

    // Over the page's top edge, not above it: showing it must not push the page down.
    CommandMenuBar {
        id: menuBar
        objectName: "commandMenuBar"
        z: 10
        width: parent.width
        commands: window.commands
        visible: window.menuShown
        onUsed: window.menuShown = false
        onDismissed: window.menuShown = false
    }
    onMenuShownChanged: {
        if (menuShown)
            menuBar.forceActiveFocus(Qt.MenuBarFocusReason)
        else
            content.forceActiveFocus()
    }

    CommandShortcuts { commands: window.commands }

    LanguageContent {
        id: content
        objectName: "content"
        anchors.fill: parent
        focus: true
        language: window.language
        Keys.onReleased: event => {
            if (event.key === Qt.Key_Alt) {
                window.menuShown = !window.menuShown
                event.accepted = true
            }
        }
        content: RootView {
            focus: true
            // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
            // qmllint disable unqualified
            appState: window.appState
            // qmllint enable unqualified
        }
    }
}

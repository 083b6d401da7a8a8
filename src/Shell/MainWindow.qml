import QtQuick
import QtQuick.Controls

// The "main" window. Its content is rebuilt from scratch when the UI language changes; the
// commands' menu bar appears on Alt and their shortcuts work at any time.
ApplicationWindow {
    id: window
    property QtObject appState: null
    property var commands: null
    property string language: "en"

    title: "Brimlet"
    width: 900
    height: 600
    minimumWidth: 800
    minimumHeight: 600
    property bool menuShown: false

    menuBar: CommandMenuBar {
        commands: window.commands
        visible: window.menuShown
        onUsed: window.menuShown = false
    }

    CommandShortcuts { commands: window.commands }

    LanguageContent {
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
            appState: window.appState
        }
    }
}

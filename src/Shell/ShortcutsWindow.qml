import QtQuick
import Brimlet
import Brimlet.Kit
import QtQuick.Controls

// The "shortcuts" window: the reference card of every keyboard shortcut, sized to its content.
// It follows the app's appearance and accent through the theme, like every window.
ApplicationWindow {
    id: window
    required property AppState appState
    required property MenuCommands commands
    property string language: "en"

    title: L10n.tr("Keyboard Shortcuts", language)
    color: Theme.canvas
    width: 380
    height: Math.max(1, content.item ? (content.item as Item).implicitHeight : 1)
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height

    CommandShortcuts { commands: window.commands }

    LanguageContent {
        id: content
        objectName: "content"
        anchors.fill: parent
        language: window.language
        content: ShortcutCardView {
            // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
            // qmllint disable unqualified
            language: window.language
            // qmllint enable unqualified
        }
    }
}

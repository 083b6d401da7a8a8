import QtQuick
import Brimlet
import Brimlet.Kit
import QtQuick.Controls

// The "shortcuts" window: the reference card of every keyboard shortcut.
ApplicationWindow {
    id: window
    property QtObject appState: null
    property var commands: null
    property string language: "en"

    title: L10n.tr("Keyboard Shortcuts", language)
    width: 420
    height: 360
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height

    CommandShortcuts { commands: window.commands }

    LanguageContent {
        objectName: "content"
        anchors.fill: parent
        language: window.language
        // The reference card lands here.
        content: Item {}
    }
}

import QtQuick
import Brimlet
import Brimlet.Kit
import QtQuick.Controls
import QtQuick.Layouts

// The tray panel until the menu-bar panel is built: the way back to the main window, and Quit.
Window {
    id: panel
    property QtObject appState: null
    property var commands: null
    property string language: "en"
    signal openRequested()
    signal quitRequested()

    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    width: 260
    height: 64
    color: system.window

    SystemPalette { id: system }

    LanguageContent {
        objectName: "content"
        anchors.fill: parent
        anchors.margins: 12
        language: panel.language
        content: RowLayout {
            Button {
                text: L10n.tr("Open Brimlet")
                // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
                // qmllint disable unqualified
                onClicked: panel.openRequested()
            }
            Item { Layout.fillWidth: true }
            Button {
                text: L10n.tr("Quit")
                onClicked: panel.quitRequested()
                // qmllint enable unqualified
            }
        }
    }
}

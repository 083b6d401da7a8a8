import QtQuick
import Brimlet
import Brimlet.Kit

// The menu-bar panel's window: a frameless popup by the tray icon, or a small window of its own
// where the desktop has no tray. Showing it runs the panel's appear task; hiding it disarms a
// pending two-tap clean.
Window {
    id: window

    required property AppState appState
    required property MenuBarModel panel
    required property MenuCommands commands
    property string language: "en"
    signal quitRequested()

    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    width: 380
    height: view.implicitHeight
    color: Theme.canvas
    onVisibleChanged: window.visible ? window.panel.shown() : window.panel.hidden()

    MenuBarView {
        id: view
        width: window.width
        panel: window.panel
        onQuitRequested: window.quitRequested()
    }
}

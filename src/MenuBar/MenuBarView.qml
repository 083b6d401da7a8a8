import QtQuick
import Brimlet
import Brimlet.Kit

// The panel: the header, then the storage card, the cleanup section and the action button, then
// the footer, in one column 380 points wide.
Column {
    id: view

    required property MenuBarModel panel
    signal quitRequested()

    width: 380

    function fillFor(name: string): var {
        switch (name) {
        case "amberSoft": return [Theme.amberSoft]
        case "surface2": return [Theme.surface2]
        case "amber": return [Theme.amber]
        default: return [Theme.accentStrong, Theme.accent, Theme.accentPressed]
        }
    }
    function inkFor(name: string): color {
        switch (name) {
        case "amber": return Theme.amber
        case "ink": return Theme.ink
        // White on amber, or a near black in the dark appearance.
        case "onAmber": return Theme.isDark ? Qt.rgba(0.1, 0.1, 0.1, 1) : "white"
        default: return Theme.onAccent
        }
    }

    MenuBarHeader {
        width: view.width
        panel: view.panel
    }
    Column {
        x: 14
        width: view.width - 28
        topPadding: 14
        bottomPadding: 14
        spacing: 12

        MenuBarStorageCard {
            width: parent.width
            panel: view.panel
        }
        MenuBarCleanupSection {
            width: parent.width
            height: 360
            panel: view.panel
        }
        MenuBarActionButton {
            objectName: "actionButton"
            width: parent.width
            title: view.panel.buttonTitle
            subtitle: view.panel.buttonSubtitle
            fill: view.fillFor(view.panel.buttonFill)
            ink: view.inkFor(view.panel.buttonInk)
            busy: view.panel.buttonBusy
            countdownProgress: view.panel.countdownProgress
            blocked: !view.panel.buttonEnabled
            opacity: view.panel.buttonOpacity
            onTriggered: view.panel.pressActionButton()
        }
    }
    MenuBarFooter {
        width: view.width
        panel: view.panel
        onQuitRequested: view.quitRequested()
    }
}

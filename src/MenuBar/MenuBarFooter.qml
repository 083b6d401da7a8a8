import QtQuick
import Brimlet
import Brimlet.Kit

// The way to the main window, and Quit.
Item {
    id: footer

    required property MenuBarModel panel
    signal quitRequested()

    implicitHeight: open.implicitHeight + 16

    MenuBarFooterButton {
        id: open
        objectName: "openButton"
        anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
        title: L10n.tr("Open Brimlet", footer.panel.language)
        symbol: "arrow.up.right.square"
        tone: Theme.ink2
        onTriggered: footer.panel.openMainWindow()
    }
    MenuBarFooterButton {
        objectName: "quitButton"
        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        title: L10n.tr("Quit", footer.panel.language)
        symbol: "power"
        tone: Theme.rose
        onTriggered: footer.quitRequested()
    }
}

import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// The menu of a project's tile or card: show or open its folder, copy its path or its size.
SMenu {
    id: menu

    required property DevToolsPageModel devTools
    required property string projectId
    required property string path
    required property string sizeText

    SMenuItem {
        text: L10n.tr("Show in File Manager", menu.devTools.language)
        symbol: "folder"
        onTriggered: menu.devTools.reveal(menu.path)
    }
    SMenuItem {
        text: L10n.tr("Open", menu.devTools.language)
        symbol: "arrow.up.right.square"
        onTriggered: menu.devTools.open(menu.projectId)
    }
    MenuSeparator {}
    SMenuItem {
        text: L10n.tr("Copy Path", menu.devTools.language)
        symbol: "doc.on.doc"
        onTriggered: menu.devTools.copyPath(menu.path)
    }
    SMenuItem {
        text: L10n.tr("Copy Reclaimable Size", menu.devTools.language)
        symbol: "number"
        onTriggered: menu.devTools.copySize(menu.sizeText)
    }
}

import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// The menu of a project's tile or card: show or open its folder, copy its path or its size.
Menu {
    id: menu

    required property DevToolsPageModel devTools
    required property string projectId
    required property string path
    required property string sizeText

    MenuItem {
        text: L10n.tr("Show in File Manager", menu.devTools.language)
        onTriggered: menu.devTools.reveal(menu.path)
    }
    MenuItem {
        text: L10n.tr("Open", menu.devTools.language)
        onTriggered: menu.devTools.open(menu.projectId)
    }
    MenuSeparator {}
    MenuItem {
        text: L10n.tr("Copy Path", menu.devTools.language)
        onTriggered: menu.devTools.copyPath(menu.path)
    }
    MenuItem {
        text: L10n.tr("Copy Reclaimable Size", menu.devTools.language)
        onTriggered: menu.devTools.copySize(menu.sizeText)
    }
}

import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// The menu of a tile or row: show it in the file manager, open it, copy its path or its size.
Menu {
    id: menu

    required property string appId
    required property AppsPageModel apps

    MenuItem {
        text: L10n.tr("Show in File Manager", menu.apps.language)
        onTriggered: menu.apps.reveal(menu.appId)
    }
    MenuItem {
        text: L10n.tr("Open", menu.apps.language)
        onTriggered: menu.apps.open(menu.appId)
    }
    MenuSeparator {}
    MenuItem {
        text: L10n.tr("Copy Path", menu.apps.language)
        onTriggered: menu.apps.copyPath(menu.appId)
    }
    MenuItem {
        text: L10n.tr("Copy Size", menu.apps.language)
        onTriggered: menu.apps.copySize(menu.appId)
    }
}

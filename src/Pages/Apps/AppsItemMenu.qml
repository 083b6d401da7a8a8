import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// The menu of a tile or row: show it in the file manager, open it, copy its path or its size.
SMenu {
    id: menu

    required property string appId
    required property AppsPageModel apps

    SMenuItem {
        text: L10n.tr("Show in File Manager", menu.apps.language)
        symbol: "folder"
        onTriggered: menu.apps.reveal(menu.appId)
    }
    SMenuItem {
        text: L10n.tr("Open", menu.apps.language)
        symbol: "arrow.up.right.square"
        onTriggered: menu.apps.open(menu.appId)
    }
    MenuSeparator {}
    SMenuItem {
        text: L10n.tr("Copy Path", menu.apps.language)
        symbol: "doc.on.doc"
        onTriggered: menu.apps.copyPath(menu.appId)
    }
    SMenuItem {
        text: L10n.tr("Copy Size", menu.apps.language)
        symbol: "number"
        onTriggered: menu.apps.copySize(menu.appId)
    }
}

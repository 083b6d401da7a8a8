import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// A row's context menu: it shows the child in the file manager, previews a file, or copies the
// child's path or size. Nothing in it opens or changes the child.
SMenu {
    id: menu

    required property AnalyzePageModel analyze
    required property string path
    required property bool isDirectory

    SMenuItem {
        text: L10n.tr("Show in File Manager", menu.analyze.language)
        symbol: "folder"
        onTriggered: menu.analyze.reveal(menu.path)
    }
    SMenuItem {
        visible: !menu.isDirectory
        height: visible ? implicitHeight : 0
        text: L10n.tr("Quick Look", menu.analyze.language)
        symbol: "eye"
        onTriggered: menu.analyze.quickLook(menu.path)
    }
    MenuSeparator {}
    SMenuItem {
        text: L10n.tr("Copy Path", menu.analyze.language)
        symbol: "doc.on.doc"
        onTriggered: menu.analyze.copyPath(menu.path)
    }
    SMenuItem {
        text: L10n.tr("Copy Size", menu.analyze.language)
        symbol: "number"
        onTriggered: menu.analyze.copySize(menu.path)
    }
}

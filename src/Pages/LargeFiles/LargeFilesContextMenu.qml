import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// The menu of one file, for tiles and rows alike, built from the page's state when it opens:
// reveal and preview; select, select all and clear; copy the path or the size; and, except for
// AI models, the move to the Trash of the file or of the selection it belongs to.
SMenu {
    id: menu

    required property LargeFilesPageModel model
    property string fileId: ""
    property var entries: ({})

    objectName: "largeFilesContextMenu"

    function openFor(id) {
        fileId = id
        entries = model.menuFor(id)
        popup()
    }

    SMenuItem {
        text: L10n.tr("Show in File Manager", menu.model.language)
        symbol: "folder"
        onTriggered: menu.model.reveal(menu.fileId)
    }
    SMenuItem {
        text: L10n.tr("Quick Look", menu.model.language)
        symbol: "eye"
        onTriggered: menu.model.preview(menu.fileId)
    }
    MenuSeparator {}
    SMenuItem {
        text: menu.entries.selectLabel ?? ""
        symbol: menu.entries.selectSymbol ?? ""
        onTriggered: menu.model.toggle(menu.fileId)
    }
    SMenuItem {
        text: menu.entries.selectAllLabel ?? ""
        symbol: "checklist"
        onTriggered: menu.model.selectAllVisible()
    }
    SMenuItem {
        visible: menu.entries.showsClear ?? false
        text: L10n.tr("Clear selection", menu.model.language)
        symbol: "xmark.circle"
        onTriggered: menu.model.clearSelection()
    }
    MenuSeparator {}
    SMenuItem {
        text: L10n.tr("Copy Path", menu.model.language)
        symbol: "doc.on.doc"
        onTriggered: menu.model.copyPath(menu.fileId)
    }
    SMenuItem {
        text: L10n.tr("Copy Size", menu.model.language)
        symbol: "number"
        onTriggered: menu.model.copySize(menu.fileId)
    }
    MenuSeparator {
        visible: menu.entries.showsTrash ?? false
        height: visible ? implicitHeight : 0
    }
    SMenuItem {
        objectName: "largeFilesMenuTrash"
        visible: menu.entries.showsTrash ?? false
        destructive: true
        text: menu.entries.trashLabel ?? ""
        symbol: "trash"
        onTriggered: menu.model.ask(menu.entries.request)
    }
}

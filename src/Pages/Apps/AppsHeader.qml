import QtQuick
import Brimlet
import Brimlet.Kit

// The page's header: the title block, then the search, the sort button and the view toggle on one
// row when they fit beside it, otherwise the controls on the first line and the search below.
Item {
    id: header

    required property AppsPageModel model

    readonly property real controlsWidth: 208 + 10 + sort.implicitWidth + 10 + toggle.implicitWidth
    readonly property bool wide: title.implicitWidth + 20 + 12 + controlsWidth <= width

    implicitHeight: wide ? Math.max(title.implicitHeight, 36) : title.implicitHeight + 12 + search.height

    AppsTitleBlock {
        id: title
        anchors { left: parent.left; verticalCenter: header.wide ? controls.verticalCenter : undefined; top: header.wide ? undefined : parent.top }
        width: Math.min(implicitWidth, header.width - sort.width - toggle.width - 32)
        model: header.model
    }

    Row {
        id: controls
        anchors { right: parent.right; top: parent.top }
        spacing: header.wide ? 10 : 16

        SSearchField {
            id: search
            objectName: "appsSearch"
            parent: header.wide ? controls : header
            x: 0
            y: header.wide ? 0 : title.implicitHeight + 12
            fieldWidth: header.wide ? 208 : header.width
            width: header.wide ? 208 : header.width
            placeholder: L10n.tr("Search apps…", header.model.language)
            text: header.model.appState ? header.model.appState.appsQuery : ""
            onTextChanged: if (header.model.appState && header.model.appState.appsQuery !== text) header.model.appState.appsQuery = text
        }
        AppsSortButton {
            id: sort
            model: header.model
        }
        AppsViewToggle {
            id: toggle
            model: header.model
        }
    }
}

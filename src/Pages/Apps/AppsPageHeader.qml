import QtQuick
import Brimlet
import Brimlet.Kit

// The page's header: the title block, then the search, the sort button and the view toggle on one
// row when they fit beside it, otherwise the sort and the toggle beside the title and the search
// across the full width below.
Item {
    id: header

    required property AppsPageModel model

    readonly property real searchWidth: 208
    readonly property real buttonsWidth: buttons.implicitWidth
    readonly property bool wide: title.naturalWidth + 12 + 20 + searchWidth + 10 + buttonsWidth <= width

    implicitHeight: wide ? Math.max(title.implicitHeight, 36) : Math.max(title.implicitHeight, 36) + 12 + search.implicitHeight

    AppsTitleBlock {
        id: title
        y: (Math.max(implicitHeight, 36) - implicitHeight) / 2
        width: Math.min(naturalWidth, header.width - header.buttonsWidth - (header.wide ? header.searchWidth + 30 : 8))
        model: header.model
    }

    Row {
        id: buttons
        anchors.right: parent.right
        y: (Math.max(title.implicitHeight, 36) - 36) / 2
        spacing: header.wide ? 10 : 16
        AppsSortButton {
            model: header.model
        }
        AppsViewToggle {
            model: header.model
        }
    }

    SSearchField {
        id: search
        objectName: "appsSearch"
        x: header.wide ? buttons.x - header.searchWidth - 10 : 0
        y: header.wide ? buttons.y : Math.max(title.implicitHeight, 36) + 12
        width: header.wide ? header.searchWidth : header.width
        fieldWidth: width
        placeholder: L10n.tr("Search apps…", header.model.language)
        text: header.model.appState ? header.model.appState.appsQuery : ""
        onTextChanged: {
            if (header.model.appState && header.model.appState.appsQuery !== text)
                header.model.appState.appsQuery = text
        }
    }
}

import QtQuick
import Brimlet
import Brimlet.Kit

// The page's header: the title over how many files the filters let through and their size (or
// "Scanning…" during a first scan), then the search, the type, age and sort menus and the view
// toggle. It keeps no state: the controls write the page's model and the store's search text.
// When the title and the controls do not fit side by side, the controls go under the title.
Item {
    id: header

    required property LargeFilesPageModel model
    readonly property bool stacked: titles.implicitWidth + 16 + controls.implicitWidth > width

    implicitHeight: stacked ? titles.implicitHeight + 12 + controls.implicitHeight
                            : Math.max(titles.implicitHeight, controls.implicitHeight)

    Column {
        id: titles
        anchors.left: parent.left
        y: header.stacked ? 0 : (header.height - height) / 2
        spacing: 3

        Text {
            objectName: "largeFilesTitle"
            text: L10n.tr("Large Files", header.model.language)
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 22; weight: Font.DemiBold; letterSpacing: -0.4 }
            color: Theme.ink
        }
        Row {
            spacing: 6
            Text {
                objectName: "largeFilesSubtitle"
                anchors.verticalCenter: parent.verticalCenter
                text: header.model.subtitle
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 12 }
                color: Theme.ink2
            }
            SSpinner {
                objectName: "largeFilesRescanSpinner"
                anchors.verticalCenter: parent.verticalCenter
                visible: header.model.rescanning
                width: 10
                height: 10
                color: Theme.ink2
            }
        }
    }

    Row {
        id: controls
        x: header.stacked ? 0 : header.width - width
        y: header.stacked ? titles.height + 12 : (header.height - height) / 2
        spacing: 10

        SSearchField {
            objectName: "largeFilesSearch"
            anchors.verticalCenter: parent.verticalCenter
            fieldWidth: 208
            placeholder: L10n.tr("Search files or folders…", header.model.language)
            text: header.model.query
            onTextChanged: if (text !== header.model.query) header.model.query = text
        }
        LargeFilesFilterMenu {
            objectName: "largeFilesTypeMenu"
            anchors.verticalCenter: parent.verticalCenter
            symbol: "square.3.layers.3d"
            text: header.model.typeLabel
            active: header.model.typeActive
            chevron: true
            model: header.model
            menu: "kind"
            allLabel: L10n.tr("All types", header.model.language)
            allChecked: !header.model.typeActive
            onAllChosen: header.model.clearKinds()
        }
        LargeFilesFilterMenu {
            objectName: "largeFilesAgeMenu"
            anchors.verticalCenter: parent.verticalCenter
            symbol: "arrow.counterclockwise"
            text: header.model.ageLabel
            active: header.model.ageActive
            model: header.model
            menu: "age"
        }
        LargeFilesFilterMenu {
            objectName: "largeFilesSortMenu"
            anchors.verticalCenter: parent.verticalCenter
            symbol: header.model.sortIcon
            text: header.model.sortLabel
            chevron: true
            model: header.model
            menu: "sort"
        }
        LargeFilesViewToggle {
            anchors.verticalCenter: parent.verticalCenter
            model: header.model
        }
    }
}

import QtQuick
import Brimlet
import Brimlet.Kit

// The file area: the placeholder of a first scan, the two empty states, or the files as a grid
// or a list. A rescan over files already shown leaves them on screen.
Item {
    id: area

    required property LargeFilesPageModel model

    implicitHeight: shown.height

    Loader {
        id: shown
        width: parent.width
        // The components reach ids of this file, which Qt 6.4's qmllint cannot follow.
        // qmllint disable unqualified
        sourceComponent: ({ loading: loading, empty: nothing, noMatch: noMatch, grid: grid, list: list })[area.model.area] ?? null
    }
    Component { id: loading; LargeFilesLoading { model: area.model } }
    Component {
        id: nothing
        LargeFilesEmptyState {
            objectName: "largeFilesNothing"
            title: L10n.tr("Nothing large found", area.model.language)
            subtitle: L10n.tr("Nothing over 500 MB in your personal folders or local AI model caches (Ollama, Hugging Face, LM Studio).",
                              area.model.language)
        }
    }
    Component {
        id: noMatch
        LargeFilesEmptyState {
            objectName: "largeFilesNoMatch"
            title: L10n.tr("No files match", area.model.language)
            subtitle: L10n.tr("Try a different search or clear the filter.", area.model.language)
        }
    }
    Component { id: grid; LargeFilesGrid { model: area.model } }
    Component {
        id: list
        GamePanel {
            objectName: "largeFilesListPanel"
            cornerRadius: 16
            glow: true
            implicitHeight: rows.implicitHeight
            LargeFilesList { id: rows; width: parent.width; model: area.model }
        }
    }
    // qmllint enable unqualified
}

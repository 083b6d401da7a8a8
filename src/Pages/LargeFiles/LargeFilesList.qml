import QtQuick
import Brimlet
import Brimlet.Kit

// The files as rows, with a divider after every row but the last.
Column {
    id: list

    required property LargeFilesPageModel model

    objectName: "largeFilesList"

    Repeater {
        model: list.model.files
        // A delegate here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
        // qmllint disable unqualified
        delegate: LargeFilesRow { width: list.width }
        // qmllint enable unqualified
    }
}

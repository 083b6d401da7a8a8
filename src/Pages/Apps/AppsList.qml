import QtQuick
import Brimlet
import Brimlet.Kit

// Every application as a row, all built at once, with hairlines between them. No keyboard moves.
FadeEdges {
    id: list

    required property AppsPageModel model

    fadeTop: 22
    fadeBottom: 18
    arc: 32

    Flickable {
        objectName: "appsList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: rows.height + 26

        Column {
            id: rows
            y: 6
            width: parent.width

            Repeater {
                model: list.model.apps
                delegate: AppsRow {
                    width: parent ? parent.width : 0
                }
            }
        }
    }
}

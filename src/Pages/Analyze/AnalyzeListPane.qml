import QtQuick
import Brimlet
import Brimlet.Kit

// The left pane: the level's name with its count and total, then its children as rows with
// bars (or placeholders while the level is read, or a note when it has nothing).
GamePanel {
    id: pane

    required property AnalyzePageModel model

    cornerRadius: 16
    glow: true

    Item {
        id: listHeader
        width: pane.width
        height: headerRow.implicitHeight + 28

        Row {
            id: headerRow
            anchors { left: parent.left; right: parent.right; margins: 14; verticalCenter: parent.verticalCenter }
            spacing: 10

            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                width: 15
                height: 15
                symbol: "folder"
                edge: 15
                weight: Font.DemiBold
                color: Theme.accent
            }
            Column {
                width: parent.width - 25
                spacing: 1
                Text {
                    objectName: "analyzeLevelTitle"
                    width: parent.width
                    text: pane.model.levelTitle
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
                    color: Theme.ink
                }
                Text {
                    objectName: "analyzeCountLine"
                    width: parent.width
                    text: pane.model.countLine
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font { family: Theme.fontFamily; pixelSize: 11 }
                    color: Theme.ink3
                }
            }
        }
    }
    SDivider {
        id: headerDivider
        anchors.top: listHeader.bottom
        width: pane.width
    }

    Item {
        id: body
        anchors { top: headerDivider.bottom; bottom: parent.bottom }
        width: pane.width

        AnalyzeLoadingRows {
            objectName: "analyzeLoadingRows"
            width: parent.width
            visible: pane.model.body === "loading"
        }
        AnalyzeEmptyState {
            objectName: "analyzeEmptyState"
            anchors.fill: parent
            visible: pane.model.body === "empty"
            model: pane.model
        }
        FadeEdges {
            anchors.fill: parent
            visible: pane.model.body === "list"
            fadeTop: 14
            fadeBottom: 24
            arc: 18

            ListView {
                objectName: "analyzeRows"
                anchors.fill: parent
                clip: true
                topMargin: 4
                bottomMargin: 4
                boundsBehavior: Flickable.StopAtBounds
                model: pane.model.rows
                delegate: AnalyzeRow {}
            }
        }
    }
}

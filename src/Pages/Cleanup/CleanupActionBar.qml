import QtQuick
import Brimlet
import Brimlet.Kit

// The selection summary, the outcome of the last clean and the "Clean Up" button. The counts
// include selected items the filter hides: the clean takes the whole selection.
Rectangle {
    id: bar

    required property CleanupPageModel model
    signal cleanRequested()

    implicitHeight: Math.max(summary.implicitHeight, note.implicitHeight, clean.implicitHeight) + 28
    radius: 16
    color: Theme.surface
    border { width: 1; color: Theme.hairline }

    Column {
        id: summary
        anchors { left: parent.left; leftMargin: 18; verticalCenter: parent.verticalCenter }
        spacing: 2

        SRollingText {
            text: bar.model.selectionTitle
            font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
            color: Theme.ink
        }
        SRollingText {
            text: bar.model.selectionSize
            font { family: Theme.roundedFontFamily; pixelSize: 18; weight: Font.DemiBold }
            color: bar.model.hasSelection ? Theme.green : Theme.ink3
            Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.OutQuad } }
        }
    }

    Column {
        id: note
        objectName: "cleanupLastRun"
        anchors { left: summary.right; leftMargin: 16; verticalCenter: parent.verticalCenter }
        visible: bar.model.freedNote !== "" || bar.model.keptNote !== ""
        spacing: 2

        Text {
            visible: text !== ""
            text: bar.model.freedNote
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 11 }
            color: Theme.green
        }
        Text {
            visible: text !== ""
            text: bar.model.keptNote
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 11 }
            color: Theme.amber
        }
    }

    ZestButton {
        id: clean
        objectName: "cleanupCleanButton"
        anchors { right: parent.right; rightMargin: 18; verticalCenter: parent.verticalCenter }
        label: bar.model.cleanLabel
        symbol: "trash"
        size: "medium"
        variant: "primary"
        progress: bar.model.cleanProgress === undefined ? null : bar.model.cleanProgress
        enabled: bar.model.hasSelection && !bar.model.cleaning
        onAction: bar.cleanRequested()
    }
}

import QtQuick
import Brimlet
import Brimlet.Kit

// The floating bar while files are chosen: how many and how large the part that can go, a note
// when AI models are among them, "Select all", "Clear" and the move button, which shows the
// running move's progress.
Item {
    id: bar

    required property LargeFilesPageModel model

    objectName: "largeFilesSelectionBar"
    implicitHeight: Math.max(texts.implicitHeight, move.implicitHeight) + 24

    SoftShadow {
        anchors { fill: parent; margins: -18; topMargin: -12; bottomMargin: -24 }
        blurRadius: 18
        cornerRadius: 16
        color: Qt.rgba(0, 0, 0, Theme.isDark ? 0.45 : 0.14)
    }
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Theme.surface
        border { width: 1; color: Theme.hairline }
    }

    SymbolImage {
        id: check
        anchors { left: parent.left; leftMargin: 18; verticalCenter: parent.verticalCenter }
        symbol: "checkmark"
        edge: 13
        weight: Font.DemiBold
        color: Theme.accent
    }
    Column {
        id: texts
        anchors { left: check.right; leftMargin: 14; right: actions.left; rightMargin: 14; verticalCenter: parent.verticalCenter }
        spacing: 1

        Text {
            objectName: "largeFilesBarTitle"
            width: parent.width
            text: bar.model.barTitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
            color: Theme.ink
        }
        Text {
            objectName: "largeFilesBarNote"
            visible: text !== ""
            width: parent.width
            text: bar.model.barNote
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font { family: Theme.fontFamily; pixelSize: 11 }
            color: Theme.amber
        }
    }
    Row {
        id: actions
        anchors { right: parent.right; rightMargin: 18; verticalCenter: parent.verticalCenter }
        spacing: 14

        LargeFilesBarButton {
            anchors.verticalCenter: parent.verticalCenter
            label: L10n.tr("Select all", bar.model.language)
            onAction: bar.model.selectAllVisible()
        }
        LargeFilesBarButton {
            anchors.verticalCenter: parent.verticalCenter
            label: L10n.tr("Clear", bar.model.language)
            onAction: bar.model.clearSelection()
        }
        ZestButton {
            id: move
            objectName: "largeFilesMove"
            anchors.verticalCenter: parent.verticalCenter
            size: "medium"
            variant: "primary"
            symbol: "trash"
            label: bar.model.moveLabel
            progress: bar.model.moveProgress
            enabled: !bar.model.moveDisabled
            onAction: bar.model.ask(bar.model.requestSelection())
        }
    }
}

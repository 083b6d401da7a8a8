import QtQuick
import Brimlet
import Brimlet.Kit

// The review's header: the junk total and counts, the path filter and the rescan button.
Item {
    id: header

    required property CleanupPageModel model

    implicitHeight: Math.max(titles.implicitHeight, rescan.implicitHeight)

    Column {
        id: titles
        anchors { left: parent.left; right: search.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 5

        Text {
            width: parent.width
            text: header.model.headerTitle
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 22; weight: Font.DemiBold; letterSpacing: -0.4 }
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 15
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.ink
        }
        Text {
            width: parent.width
            text: header.model.headerSubtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font { family: Theme.fontFamily; pixelSize: 12 }
            color: Theme.ink3
        }
    }

    SSearchField {
        id: search
        objectName: "cleanupFilter"
        anchors { right: rescan.left; rightMargin: 14; verticalCenter: parent.verticalCenter }
        fieldWidth: 190
        placeholder: L10n.tr("Filter paths", header.model.language)
        text: header.model.query
        onTextChanged: if (text !== header.model.query) header.model.query = text
    }

    ZestButton {
        id: rescan
        objectName: "cleanupRescan"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        label: header.model.rescanLabel
        symbol: "arrow.counterclockwise"
        size: "medium"
        variant: "primary"
        progress: header.model.scanning ? header.model.scanProgress : null
        cancelAction: function() { header.model.cancelScan() }
        onAction: header.model.startScan()
    }
}

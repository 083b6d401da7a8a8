import QtQuick
import Brimlet
import Brimlet.Kit

// "Overview" with the time of the last scan below it, and the Refresh button, which waits,
// disabled, while the disk is measured.
Item {
    id: header

    required property OverviewPageModel model

    implicitHeight: Math.max(titles.implicitHeight, refresh.implicitHeight)

    Column {
        id: titles
        anchors { left: parent.left; right: refresh.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 2

        Text {
            text: L10n.tr("Overview", header.model.language)
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 24; weight: Font.DemiBold; letterSpacing: -0.4 }
            color: Theme.ink
        }
        Text {
            objectName: "overviewSubtitle"
            width: parent.width
            text: header.model.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font { family: Theme.fontFamily; pixelSize: 13 }
            color: Theme.ink3
        }
    }

    ZestButton {
        id: refresh
        objectName: "overviewRefresh"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        size: "medium"
        variant: "primary"
        label: header.model.refreshLabel
        symbol: header.model.refreshSymbol
        enabled: !header.model.refreshing
        onAction: header.model.refresh()
    }
}

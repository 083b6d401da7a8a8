import QtQuick
import Brimlet
import Brimlet.Kit

// "By Category": a bar per storage category on a size axis, taller when the card is.
GamePanel {
    id: card

    required property OverviewPageModel model

    cornerRadius: 18
    implicitHeight: heading.y + heading.height + 14 + 160 + 20

    OverviewCardHeader {
        id: heading
        x: 20
        y: 20
        title: L10n.tr("By Category", card.model.language)
        subtitle: L10n.tr("Where the space is going", card.model.language)
    }

    StorageBars {
        objectName: "storageBars"
        x: 20
        y: heading.y + heading.height + 14
        width: card.width - 40
        height: Math.max(160, card.height - y - 20)
        values: card.model.barValues
        labels: card.model.barLabels
        colors: [Theme.chart1, Theme.chart2, Theme.chart3, Theme.chart4]
        fontFamily: Theme.fontFamily
        gridColor: Theme.hairline
        labelColor: Theme.ink3
    }
}

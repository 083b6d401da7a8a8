import QtQuick
import Brimlet

// The four lifetime counters: one row of equal cards when 916 points fit across (four cards of
// at least 220 with their gaps), otherwise two rows of two.
Grid {
    id: grid

    required property ActivityPageModel model

    readonly property bool oneRow: width >= 4 * 220 + 3 * 12
    readonly property real cardWidth: oneRow ? (width - 3 * 12) / 4 : (width - 12) / 2

    objectName: oneRow ? "activityStatsRow" : "activityStatsGrid"
    columns: oneRow ? 4 : 2
    columnSpacing: 12
    rowSpacing: 12

    Repeater {
        model: grid.model.stats
        // The cards take their width from the grid, which Qt 6.4's qmllint cannot follow from a delegate.
        // qmllint disable unqualified
        ActivityStatCard {
            width: grid.cardWidth
        }
        // qmllint enable unqualified
    }
}

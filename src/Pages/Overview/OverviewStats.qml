import QtQuick
import Brimlet
import Brimlet.Kit

// The four stat cards: one row while each can be 180 points wide, else two rows of two.
Grid {
    id: stats

    required property OverviewPageModel model
    readonly property bool oneRow: width >= 4 * 180 + 3 * 12

    columns: oneRow ? 4 : 2
    spacing: 12

    Repeater {
        model: stats.model.stats

        // A delegate here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
        // qmllint disable unqualified
        OverviewStatCard {
            width: (stats.width - (stats.columns - 1) * stats.spacing) / stats.columns
        }
        // qmllint enable unqualified
    }
}

import QtQuick
import Brimlet

// The bar's legend: one chip per category in the bar's order and colours.
Row {
    id: legend

    required property ActivityPageModel model

    spacing: 22

    Repeater {
        model: legend.model.segments
        ActivityCategoryChip {}
    }
}

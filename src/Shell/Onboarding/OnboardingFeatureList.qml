import QtQuick
import Brimlet
import Brimlet.Kit

// The three tools of the features step, one row each, with a hairline between rows that starts
// under their text.
Column {
    id: list

    required property OnboardingViewModel flow

    width: 440

    Repeater {
        model: list.flow.features
        Column {
            id: entry
            required property int index
            required property string symbol
            required property string title
            required property string detail
            width: parent.width

            Rectangle {
                objectName: "featureSeparator"
                visible: entry.index > 0
                x: 44
                width: parent.width - 44
                height: 1
                color: Qt.alpha(Theme.hairline, 0.5)
            }
            OnboardingFeatureRow {
                width: parent.width
                symbol: entry.symbol
                title: entry.title
                detail: entry.detail
            }
        }
    }
}

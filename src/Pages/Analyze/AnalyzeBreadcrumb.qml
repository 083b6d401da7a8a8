import QtQuick
import Brimlet
import Brimlet.Kit

// Back, then the overview and every open folder as chips; the last one is where the page is.
// A click on Back goes up one level; Back pressed from the keyboard returns to the overview.
Row {
    id: bar

    required property AnalyzePageModel model

    spacing: 6

    Item {
        id: back
        objectName: "analyzeBack"
        readonly property bool active: !bar.model.atRoot
        width: backLabel.implicitWidth + 20
        height: 26
        opacity: active ? 1 : 0.4
        activeFocusOnTab: active
        Accessible.role: Accessible.Button
        Accessible.name: L10n.tr("Back", bar.model.language)
        Accessible.onPressAction: if (back.active) bar.model.backToOverview()
        Keys.onSpacePressed: if (back.active) bar.model.backToOverview()
        Keys.onReturnPressed: if (back.active) bar.model.backToOverview()

        FocusRing { target: back; cornerRadius: 13 }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Theme.surface2
        }
        Row {
            id: backLabel
            anchors.centerIn: parent
            spacing: 6
            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                width: 11
                height: 11
                symbol: "chevron.left"
                edge: 11
                weight: Font.DemiBold
                color: Theme.ink2
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.tr("Back", bar.model.language)
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 12; weight: Font.Medium }
                color: Theme.ink2
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: back.active
            cursorShape: Qt.PointingHandCursor
            onClicked: bar.model.goBack()
        }
    }

    Repeater {
        model: bar.model.crumbs
        delegate: AnalyzeCrumbChip {}
    }
}

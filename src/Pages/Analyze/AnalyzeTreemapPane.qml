import QtQuick
import QtQuick.Shapes
import Brimlet
import Brimlet.Kit

// The right pane: the treemap of the level's children, drawn while they are known (also while
// more arrive); a spinner while nothing is known yet, and a note for a level without children.
Item {
    id: pane

    required property AnalyzePageModel model

    AnalyzeTreemap {
        objectName: "analyzeTreemap"
        anchors.fill: parent
        visible: pane.model.childCount > 0
        page: pane.model
        dark: Theme.isDark
        fontFamily: Theme.fontFamily
        roundedFontFamily: Theme.roundedFontFamily
        animated: !Theme.reduceMotion
    }

    Column {
        objectName: "analyzeTreemapLoading"
        anchors { fill: parent; margins: 30 }
        visible: pane.model.loading && pane.model.childCount === 0
        spacing: 14
        topPadding: Math.max(0, (height - implicitHeight) / 2)

        // A small accent arc that keeps turning.
        Shape {
            id: spinner
            anchors.horizontalCenter: parent.horizontalCenter
            width: 18
            height: 18

            ShapePath {
                strokeColor: Theme.accent
                strokeWidth: 2.2
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathAngleArc { centerX: 9; centerY: 9; radiusX: 7.5; radiusY: 7.5; startAngle: -90; sweepAngle: 270 }
            }
            RotationAnimation on rotation {
                running: spinner.visible
                loops: Animation.Infinite
                from: 0
                to: 360
                duration: 900
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.tr("Measuring folders…", pane.model.language)
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 12; weight: Font.DemiBold }
            color: Theme.ink2
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: L10n.tr("Sizes are computed with `du` and cached for this session.", pane.model.language)
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 11 }
            color: Theme.ink3
        }
    }

    Column {
        objectName: "analyzeTreemapEmpty"
        anchors.centerIn: parent
        width: parent.width
        visible: !pane.model.loading && pane.model.childCount === 0
        spacing: 10

        SymbolImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 22
            height: 22
            symbol: "checkmark"
            edge: 22
            weight: Font.DemiBold
            color: Theme.green
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.tr("Nothing to visualise", pane.model.language)
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
            color: Theme.ink
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.tr("This folder is empty or fully cached.", pane.model.language)
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 11 }
            color: Theme.ink3
        }
    }
}

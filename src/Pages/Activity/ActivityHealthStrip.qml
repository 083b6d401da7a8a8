import QtQuick
import QtQuick.Shapes
import Brimlet
import Brimlet.Kit

// The health strip: the verdict with the free space, the bar of what the used space holds with its
// legend, and the usage ring, on a glass card that glows in the verdict's colour near its top-right
// corner. Side by side when that fits across, otherwise the summary and ring above the bar.
Item {
    id: strip

    required property ActivityPageModel model

    readonly property color healthColor: Theme[strip.model.healthTone]
    readonly property var barTones: strip.model.barTones
    readonly property real inner: Math.max(0, width - 44)
    // The wide arrangement's natural width: summary, legend (at least 360) and ring with their gaps.
    readonly property bool wide: 220 + 24 + Math.max(legend.implicitWidth, 360) + 24 + 96 <= inner
    readonly property real barColumnHeight: 12 + 10 + legend.implicitHeight
    // In the wide row the bar's middle, 6 points down its column, lines up with the summary and ring.
    readonly property real wideHeight: Math.max(48 + Math.max(48, barColumnHeight - 6), summary.implicitHeight)
    readonly property real stackedTop: Math.max(summary.implicitHeight, 88)
    readonly property real barLeft: wide ? 220 + 24 : 0

    implicitHeight: 44 + (wide ? wideHeight : stackedTop + 16 + barColumnHeight)

    GlassSurface {
        anchors.fill: parent
        cornerRadius: 18
    }

    Shape {
        id: glow
        anchors.fill: parent
        readonly property real r: 18
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: glow.width * 0.94; centerY: glow.height * 0.10
                focalX: glow.width * 0.94; focalY: glow.height * 0.10
                centerRadius: 220
                focalRadius: 0
                GradientStop { position: 0; color: Qt.alpha(strip.healthColor, 0.15) }
                GradientStop { position: 1; color: Qt.alpha(strip.healthColor, 0) }
            }
            startX: glow.r; startY: 0
            PathLine { x: glow.width - glow.r; y: 0 }
            PathArc { x: glow.width; y: glow.r; radiusX: glow.r; radiusY: glow.r }
            PathLine { x: glow.width; y: glow.height - glow.r }
            PathArc { x: glow.width - glow.r; y: glow.height; radiusX: glow.r; radiusY: glow.r }
            PathLine { x: glow.r; y: glow.height }
            PathArc { x: 0; y: glow.height - glow.r; radiusX: glow.r; radiusY: glow.r }
            PathLine { x: 0; y: glow.r }
            PathArc { x: glow.r; y: 0; radiusX: glow.r; radiusY: glow.r }
        }
    }

    Item {
        id: content
        objectName: strip.wide ? "activityHealthWide" : "activityHealthStacked"
        x: 22
        y: 22
        width: strip.inner
        height: strip.height - 44

        ActivitySummaryBlock {
            id: summary
            model: strip.model
            healthColor: strip.healthColor
            width: strip.wide ? 220 : Math.max(0, content.width - 20 - 88)
            y: strip.wide ? Math.max(0, 48 - implicitHeight / 2) : (strip.stackedTop - implicitHeight) / 2
        }

        StackedBar {
            id: bar
            objectName: "activityStackedBar"
            x: strip.barLeft
            y: strip.wide ? 48 - 6 : strip.stackedTop + 16
            width: strip.wide ? content.width - strip.barLeft - 24 - 96 : content.width
            height: 12
            gap: 2
            fractions: strip.model.barFractions
            colors: strip.barTones.map(tone => Theme[tone])
            restColor: Theme.hover
        }

        ActivityLegend {
            id: legend
            model: strip.model
            x: bar.x
            y: bar.y + 12 + 10
        }

        ActivityUsageRing {
            model: strip.model
            healthColor: strip.healthColor
            edge: strip.wide ? 96 : 88
            x: content.width - width
            y: strip.wide ? 0 : (strip.stackedTop - height) / 2
        }
    }
}

import QtQuick
import QtQuick.Shapes
import Brimlet
import Brimlet.Kit

// The hero of a step: a glow, two faint rings and a tinted disc around a symbol filled with the
// accent's gradient. With `monogram` set the front is the letter mark of the welcome step.
Item {
    id: disc

    property string symbol: ""
    property real symbolEdge: 52
    property int symbolWeight: Font.Normal
    property color tint: Theme.accent
    property bool monogram: false
    property real discCentreOpacity: 0.28
    property real discStrokeOpacity: 0.25

    readonly property var accentGradient: [Theme.accentStrong, Theme.accent, Theme.accentPressed]

    implicitWidth: 260
    implicitHeight: 260

    RadialGlow {
        anchors.centerIn: parent
        width: 260 + 4 * 28
        height: width
        color: Qt.alpha(disc.tint, 0.32)
        radius: 130
        blurRadius: 28
    }

    Repeater {
        model: [[200, 0.10], [160, 0.14]]
        Rectangle {
            required property var modelData
            anchors.centerIn: parent
            width: modelData[0]
            height: width
            radius: width / 2
            color: "transparent"
            // qmllint disable unqualified
            border { width: 1; color: Qt.alpha(disc.tint, modelData[1]) }
            // qmllint enable unqualified
        }
    }

    Shape {
        anchors.centerIn: parent
        width: 128
        height: 128
        ShapePath {
            strokeWidth: -1
            fillGradient: RadialGradient {
                centerX: 64; centerY: 64; focalX: 64; focalY: 64
                centerRadius: 80
                GradientStop { position: 0; color: Qt.alpha(disc.tint, disc.discCentreOpacity) }
                GradientStop { position: 1; color: Qt.alpha(disc.tint, 0.08) }
            }
            PathAngleArc { centerX: 64; centerY: 64; radiusX: 64; radiusY: 64; startAngle: 0; sweepAngle: 360 }
        }
    }
    Rectangle {
        anchors.centerIn: parent
        width: 128
        height: 128
        radius: 64
        color: "transparent"
        border { width: 1; color: Qt.alpha(disc.tint, disc.discStrokeOpacity) }
    }

    GradientGlyph {
        objectName: "heroGlyph"
        anchors.centerIn: parent
        width: 200
        height: 200
        symbol: disc.monogram ? "" : disc.symbol
        text: disc.monogram ? "T" : ""
        fontFamily: Theme.roundedFontFamily
        glyphSize: disc.monogram ? 76 : disc.symbolEdge
        weight: disc.monogram ? Font.Black : disc.symbolWeight
        letterSpacing: disc.monogram ? -3 : 0
        colors: disc.accentGradient
        shadowColor: Qt.alpha(disc.tint, disc.monogram ? 0.55 : 0.35)
        shadowRadius: disc.monogram ? 22 : 10
        shadowOffsetY: disc.monogram ? 8 : 3
    }
}

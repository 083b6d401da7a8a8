import QtQuick
import QtQuick.Layouts
import Brimlet.Kit

// The kit's capsule push button: four variants (primary, subtle, ghost, danger) and four sizes
// (small, medium, large, and square for a symbol alone). It stretches to the width its container
// offers. Not enabled, it shows at half opacity and takes no clicks, hover or keys.
KitControl {
    id: root

    property string variant: "primary"
    property string size: "medium"
    property string label: ""
    property string symbol: ""
    property real symbolEdge: 16
    signal action()
    focusRadius: height / 2

    // The pointer-over look; follows the pointer (a gallery may pin it).
    property bool hoverLook: hovered && enabled
    readonly property bool primary: variant === "primary"
    readonly property var metrics: ({ small: [36, 12], medium: [40, 16], large: [44, 32], square: [40, 0] })[size] ?? [40, 16]
    readonly property color foreground: ({ primary: Theme.onAccent, subtle: Theme.ink, ghost: Theme.ink2, danger: Theme.rose })[variant] ?? Theme.ink
    readonly property color restFill: ({ subtle: Theme.surface2, danger: Theme.roseSoft })[variant] ?? "transparent"
    readonly property color hoverFill: ({
        subtle: Qt.alpha(Theme.surface2, 0.8), ghost: Theme.accent, danger: Qt.alpha(Theme.rose, 0.15)
    })[variant] ?? "transparent"

    blocked: !enabled
    implicitHeight: metrics[0]
    implicitWidth: content.implicitWidth + 2 * metrics[1]
    Layout.fillWidth: true
    opacity: enabled ? 1 : 0.5
    scale: hoverLook ? 1.02 : 1
    Accessible.name: label
    onTriggered: action()

    Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

    // Shadows of the enabled primary button, at rest and hovered, cross-faded.
    Repeater {
        model: root.primary && root.enabled ? [[12, 0.35, false], [18, 0.55, true]] : []
        SoftShadow {
            required property var modelData
            // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
            // qmllint disable unqualified
            anchors { fill: capsule; margins: -modelData[0]; topMargin: 4 - modelData[0]; bottomMargin: -4 - modelData[0] }
            blurRadius: modelData[0]
            cornerRadius: height
            color: Theme.accent
            opacity: modelData[1] * (modelData[2] === root.hoverLook ? 1 : 0)
            // qmllint enable unqualified
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        }
    }

    DiagonalGradient {
        anchors.fill: capsule
        visible: root.primary
        radius: height / 2
        colors: [Theme.accentStrong, Theme.accent, Theme.accentPressed]
    }

    Rectangle {
        id: capsule
        anchors.fill: parent
        radius: height / 2
        color: root.hoverLook ? root.hoverFill : root.restFill
        border { width: root.primary ? 1 : 0; color: Qt.rgba(1, 1, 1, 0.2) }
        Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.OutCubic } }
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.symbol !== ""
            symbol: root.symbol
            edge: root.symbolEdge
            weight: Font.Medium
            color: root.foreground
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.label !== ""
            text: root.label
            textFormat: Text.PlainText
            color: root.foreground
            font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
        }
    }
}

import QtQuick
import QtQuick.Controls
import Brimlet.Kit

// The slanted call-to-action: a bold label on a parallelogram that lifts and glows under the
// pointer and squashes while pressed. While `progress` is set (a fraction, null when nothing
// runs) it is busy: it fills from the leading edge, spins its symbol, takes no presses, and shows
// a round cancel chip on its corner when `cancelAction` (a function, or null) is given. Not
// enabled, it shows at 55 % and does not react at all.
KitControl {
    id: root

    property string label: ""
    property string symbol: ""
    property string size: "medium"
    property string variant: "primary"
    property var progress: null
    property var cancelAction: null
    signal action()
    focusRadius: 6

    readonly property bool busy: ZestProgress.isBusy(progress)
    readonly property bool cancellable: busy && typeof cancelAction === "function"
    readonly property real fill: ZestProgress.fill(progress)
    property bool hoverLook: false
    property bool pressLook: false

    readonly property bool large: size === "large"
    readonly property bool secondary: variant === "secondary"
    readonly property bool destructive: variant === "destructive"
    readonly property color baseFill: secondary ? Theme.surface2 : destructive ? Theme.rose : Theme.accent
    readonly property color progressFill: secondary ? Theme.hover : destructive ? Qt.alpha(Theme.rose, 0.8) : Theme.accentStrong
    readonly property color foreground: secondary ? Theme.ink : destructive ? "white" : Theme.onAccent
    readonly property real sheen: secondary ? (Theme.isDark ? 0.10 : 0.35) : 0.24
    readonly property color borderColor: secondary ? Theme.hairline : Qt.rgba(1, 1, 1, 0.35)
    readonly property color shadowColor: secondary ? "black" : destructive ? Theme.rose : Theme.accent
    // [opacity at rest, hovered; radius at rest, hovered; vertical offset]
    readonly property var shadowLook: !secondary ? [0.40, 0.65, 14, 22, 6]
                                     : Theme.isDark ? [0.25, 0.35, 8, 14, 3] : [0.10, 0.16, 8, 14, 3]

    blocked: !enabled || busy
    implicitWidth: labelRow.implicitWidth + 2 * (large ? 32 : 22)
    implicitHeight: labelRow.implicitHeight + 2 * (large ? 16 : 12)
    hitMask: face
    opacity: !enabled && !busy ? 0.55 : 1
    scale: pressLook ? 0.96 : hoverLook && !blocked ? (secondary ? 1.02 : 1.04) : 1
    Accessible.name: label
    onTriggered: action()

    Behavior on scale {
        NumberAnimation {
            duration: root.pressLook ? 320 : 220
            easing.type: root.pressLook ? Easing.OutBack : Easing.OutCubic
            easing.overshoot: 0.9
        }
    }

    Connections {
        target: root.mouseArea
        function onContainsMouseChanged() { root.hoverLook = root.mouseArea.containsMouse && !root.blocked }
        function onPressed() { if (!root.blocked) root.pressLook = true }
        function onPositionChanged() { if (root.mouseArea.pressed && !root.blocked) root.pressLook = true }
        function onReleased() { root.pressLook = false }
        function onCanceled() { root.pressLook = false }
    }
    // Becoming busy under the pointer keeps the hover shadow; only leaving clears it.
    onBlockedChanged: if (!blocked && mouseArea.containsMouse) hoverLook = true

    Repeater {
        model: [false, true]
        SoftShadow {
            required property bool modelData
            // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
            // qmllint disable unqualified
            readonly property real blur: root.shadowLook[modelData ? 3 : 2]
            anchors {
                fill: face; margins: -blur
                topMargin: root.shadowLook[4] - blur; bottomMargin: -root.shadowLook[4] - blur
            }
            blurRadius: blur
            slant: 0.18
            cornerRadius: 6
            color: root.shadowColor
            opacity: root.shadowLook[modelData ? 1 : 0] * (modelData === root.hoverLook ? 1 : 0)
            // qmllint enable unqualified
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        }
    }

    ParallelogramShape {
        id: face
        anchors.fill: parent
        fillColor: root.baseFill
    }

    Item {
        id: progressLayer
        objectName: "progressFill"
        height: parent.height
        width: root.width * root.fill
        clip: true
        opacity: root.busy ? 1 : 0
        visible: opacity > 0
        Behavior on width { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
        Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }

        ParallelogramShape {
            width: root.width
            height: root.height
            fillColor: root.progressFill
        }
    }

    ParallelogramShape {
        anchors.fill: parent
        sheenOpacity: root.sheen
        strokeColor: root.borderColor
        strokeWidth: 1
    }

    Row {
        id: labelRow
        anchors.centerIn: parent
        spacing: 10

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.symbol !== ""
            symbol: root.symbol
            edge: root.large ? 15 : 13
            weight: Font.Black
            color: root.foreground
            SymbolRotation on rotation { active: root.busy }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            color: root.foreground
            font { family: Theme.roundedFontFamily; pixelSize: root.large ? 17 : 14; weight: Font.Black; letterSpacing: 0.5 }
        }
    }

    KitControl {
        id: chip
        objectName: "cancelChip"
        width: 22
        height: 22
        x: root.width - width + 10
        y: -10
        enabled: root.cancellable
        visible: scale > 0.01
        opacity: root.cancellable ? 1 : 0
        scale: root.cancellable ? (hovered ? 1.12 : 1) : 0.00001
        Accessible.name: toolTip.text
        onTriggered: {
            const cancel = root.cancelAction
            if (typeof cancel === "function")
                cancel()
        }

        Behavior on scale { NumberAnimation { duration: 300; easing.type: Easing.OutBack; easing.overshoot: 0.8 } }
        Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }

        ToolTip {
            id: toolTip
            objectName: "cancelTip"
            visible: chip.hovered
            delay: 500
            text: L10n.tr("Cancel scan", L10n.language)
        }
        Repeater {
            model: [false, true]
            SoftShadow {
                required property bool modelData
                readonly property real blur: modelData ? 10 : 6
                anchors { fill: parent; margins: -blur; topMargin: 2 - blur; bottomMargin: -2 - blur }
                blurRadius: blur
                cornerRadius: width
                color: Qt.alpha(Theme.accent, modelData ? 0.7 : 0.4)
                // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
                // qmllint disable unqualified
                opacity: modelData === chip.hovered ? 1 : 0
                // qmllint enable unqualified
                Behavior on opacity { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Theme.accentPressed
            border { width: 1; color: Qt.rgba(1, 1, 1, 0.5) }
        }
        SymbolImage {
            anchors.centerIn: parent
            symbol: "xmark"
            edge: 9
            weight: Font.Black
            color: Theme.onAccent
        }
    }
}

import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
// Debian's Qt5Compat lacks the effects' private type file, which qmllint looks for.
// qmllint disable import
import Qt5Compat.GraphicalEffects as Effects
// qmllint enable import
import Brimlet.Kit

// The full-page landing of a job started with one large button: a big tinted icon with a soft
// glow, a title, a description, optional trailing content (the children) and the slanted action
// button, which shows the job's progress (a percentage, 0...100) and a cancel chip while
// `inProgress`. While the job runs the glow and the icon breathe slowly.
Item {
    id: root

    // A symbol name, like "bolt".
    property string heroSymbol: ""
    property color heroTint: Theme.accent
    property string title: ""
    property string description: ""
    property string actionLabel: ""
    property bool inProgress: false
    property real progress: 0
    // Cancels the running job (a function, or null for none); offered on the button while it runs.
    property var cancelAction: null
    signal action()
    default property alias trailing: trailingContent.data
    // True while the trailing content is taller than the room left for it, so its top is faded.
    readonly property bool trailingCut: trailingSlot.cut
    // Content that fits itself into the room it is given (a heading over rows that scroll) is laid
    // at the slot's height instead of being cut and faded; it asks for its implicit height.
    property bool trailingFits: false

    readonly property string buttonLabel: inProgress && isFinite(progress)
        ? actionLabel + " \u00B7 " + Math.sign(progress) * Math.round(Math.abs(progress)) + "%" : actionLabel
    // The breathing pose: 0 at rest, 1 breathing out.
    property real pulse: 0
    readonly property alias breathing: breath.running

    property bool appeared: false

    // On appearance the pose follows the job at once; only later changes animate.
    Component.onCompleted: {
        pulse = inProgress ? 1 : 0
        appeared = true
    }
    onInProgressChanged: {
        if (!appeared)
            return
        breath.stop()
        settle.stop()
        if (inProgress)
            breath.start()
        else
            settle.start()
    }

    SequentialAnimation {
        id: breath
        loops: Animation.Infinite
        NumberAnimation { target: root; property: "pulse"; to: 1; duration: 1700; easing.type: Easing.InOutSine }
        NumberAnimation { target: root; property: "pulse"; to: 0; duration: 1700; easing.type: Easing.InOutSine }
    }
    NumberAnimation { id: settle; target: root; property: "pulse"; to: 0; duration: 400; easing.type: Easing.OutCubic }

    ColumnLayout {
        anchors { fill: parent; leftMargin: 40; rightMargin: 40; topMargin: 24 }
        spacing: 0

        Item { Layout.fillHeight: true; Layout.minimumHeight: 16 }

        Item {
            objectName: "heroVisual"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 200
            Layout.preferredHeight: 200
            Layout.bottomMargin: 26

            // The glow: a radial fade whose edge is softened as a blur of 40 would.
            Shape {
                anchors.centerIn: parent
                width: 460
                height: 460
                scale: 0.96 + 0.12 * root.pulse
                opacity: 0.85 + 0.15 * root.pulse
                ShapePath {
                    strokeWidth: -1
                    fillGradient: RadialGradient {
                        centerX: 230; centerY: 230; focalX: 230; focalY: 230
                        centerRadius: 230
                        GradientStop { position: 0; color: Qt.alpha(root.heroTint, 0.30) }
                        GradientStop { position: 0.45; color: Qt.alpha(root.heroTint, 0.17) }
                        GradientStop { position: 0.75; color: Qt.alpha(root.heroTint, 0.05) }
                        GradientStop { position: 1; color: Qt.alpha(root.heroTint, 0) }
                    }
                    PathAngleArc { centerX: 230; centerY: 230; radiusX: 230; radiusY: 230; startAngle: 0; sweepAngle: 360 }
                }
            }

            Shape {
                anchors.centerIn: parent
                width: 176
                height: 176
                scale: 1 + 0.04 * root.pulse
                ShapePath {
                    strokeWidth: -1
                    fillGradient: RadialGradient {
                        centerX: 88; centerY: 88; focalX: 88; focalY: 88
                        centerRadius: 110
                        GradientStop { position: 0; color: Qt.alpha(root.heroTint, 0.24) }
                        GradientStop { position: 1; color: Qt.alpha(root.heroTint, 0.08) }
                    }
                    PathAngleArc { centerX: 88; centerY: 88; radiusX: 88; radiusY: 88; startAngle: 0; sweepAngle: 360 }
                }
            }

            SymbolImage {
                objectName: "heroSymbol"
                anchors.centerIn: parent
                symbol: root.heroSymbol
                edge: 68
                weight: Font.Normal
                color: root.heroTint
                scale: 1 + 0.03 * root.pulse
                opacity: root.inProgress ? 0.9 : 1
                Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            spacing: 10

            Text {
                objectName: "heroTitle"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: Theme.ink
                font { family: Theme.fontFamily; pixelSize: 38; weight: Font.DemiBold; letterSpacing: -0.6 }
            }
            Text {
                id: descriptionText
                objectName: "heroDescription"
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: 520
                Layout.fillWidth: true
                text: root.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                lineHeightMode: Text.FixedHeight
                lineHeight: descriptionInfo.height + 3
                color: Theme.ink2
                font { family: Theme.fontFamily; pixelSize: 15 }
                FontMetrics { id: descriptionInfo; font: descriptionText.font }
            }
        }

        Item { Layout.fillHeight: true; Layout.minimumHeight: 24 }

        // The trailing content, at its natural height while there is room. When the page is too
        // short for it, its newest part (the bottom, beside the button) stays and its top fades in
        // from nothing; while it fits nothing of it is faded.
        Item {
            id: trailingSlot
            objectName: "heroTrailing"
            readonly property bool cut: height + 0.5 < implicitHeight
            Layout.fillWidth: true
            Layout.bottomMargin: trailingContent.children.length > 0 ? 18 : 0
            // Only a filling item gives way when the page is short; it never grows past its content.
            Layout.fillHeight: true
            Layout.minimumHeight: Math.min(implicitHeight, 120)
            Layout.maximumHeight: implicitHeight
            implicitHeight: root.trailingFits && trailingContent.children.length > 0
                ? trailingContent.children[0].implicitHeight : trailingContent.childrenRect.height
            visible: trailingContent.children.length > 0
            clip: cut && !root.trailingFits
            layer.enabled: cut && !root.trailingFits && visible && GraphicsInfo.api !== GraphicsInfo.Software
            // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
            // qmllint disable unqualified
            layer.effect: Effects.OpacityMask { maskSource: topFade }
            // qmllint enable unqualified

            Item {
                id: trailingContent
                width: parent.width
                height: root.trailingFits ? trailingSlot.height : trailingSlot.implicitHeight
                y: Math.min(0, trailingSlot.height - height)
            }
        }
        Rectangle {
            id: topFade
            visible: false
            width: trailingSlot.width
            height: trailingSlot.height
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 0.18; color: Qt.rgba(0, 0, 0, 0.55) }
                GradientStop { position: 0.45; color: "black" }
                GradientStop { position: 1; color: "black" }
            }
        }

        ZestButton {
            objectName: "heroButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 36
            label: root.buttonLabel
            symbol: root.inProgress ? "arrow.triangle.2.circlepath" : "chevron.right"
            size: "large"
            variant: "primary"
            progress: root.inProgress ? root.progress / 100 : null
            cancelAction: root.cancelAction
            onAction: root.action()
        }
    }
}

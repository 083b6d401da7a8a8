import QtQuick
import QtQuick.Shapes
import Brimlet
import Brimlet.Kit

// The navigation rail: one round button per page, Settings at the bottom. The current page's
// button is lit in the accent; hovering a button shows its name in a capsule beside the rail; the
// Cleanup button carries a pulsing dot while a junk scan runs.
Item {
    id: rail

    required property ShellModel model
    property string hoveredPage: ""
    readonly property string page: model.page
    readonly property var settings: model.settingsItem

    width: 80

    // A ring drawn inside a rounded shape, with a diagonal gradient from top-leading to
    // bottom-trailing.
    component GlassEdge: Canvas {
        id: edge
        property color from: "transparent"
        property color middle: "transparent"
        property color to: "transparent"
        property real cornerRadius: height / 2
        onFromChanged: requestPaint()
        onMiddleChanged: requestPaint()
        onToChanged: requestPaint()
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const g = ctx.createLinearGradient(0, 0, width, height)
            g.addColorStop(0, from)
            g.addColorStop(0.5, middle)
            g.addColorStop(1, to)
            ctx.strokeStyle = g
            ctx.lineWidth = 1
            const r = Math.min(cornerRadius, height / 2) - 0.5
            ctx.beginPath()
            ctx.roundedRect(0.5, 0.5, width - 1, height - 1, r, r)
            ctx.stroke()
        }
    }

    // A soft round light or shadow: a disc whose edge fades out over `blur` points.
    component SoftDisc: Shape {
        id: disc
        property color color: "black"
        property real discRadius: 22
        property real blur: 10
        readonly property real outer: discRadius + blur
        width: outer * 2
        height: outer * 2
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: disc.outer; centerY: disc.outer
                focalX: disc.outer; focalY: disc.outer
                centerRadius: disc.outer
                focalRadius: 0
                GradientStop { position: 0; color: disc.color }
                GradientStop { position: Math.max(0, (disc.discRadius - disc.blur) / disc.outer); color: disc.color }
                GradientStop { position: disc.discRadius / disc.outer; color: Qt.rgba(disc.color.r, disc.color.g, disc.color.b, disc.color.a * 0.5) }
                GradientStop { position: 1; color: Qt.rgba(disc.color.r, disc.color.g, disc.color.b, 0) }
            }
            PathAngleArc {
                centerX: disc.outer; centerY: disc.outer
                radiusX: disc.outer; radiusY: disc.outer
                startAngle: 0; sweepAngle: 360
            }
        }
    }

    // The buttons reach the rail by its id, which Qt 6.4's qmllint cannot follow.
    // qmllint disable unqualified
    component NavButton: Item {
        id: button

        required property string page
        required property string label
        required property string symbol
        property int position: -1  // in the rail's list; -1: no entrance
        property bool showsScanDot: false

        readonly property bool active: rail.page === page
        readonly property bool hovered: rail.hoveredPage === page
        property real rise: 0

        objectName: "nav:" + page
        width: 56
        height: 56
        z: hovered ? 2 : 0
        transform: Translate { y: button.rise }

        Accessible.role: Accessible.Button
        Accessible.name: label
        Accessible.onPressAction: open()

        // Tab reaches every page button; Space or Return opens its page.
        activeFocusOnTab: true
        Keys.onSpacePressed: open()
        Keys.onReturnPressed: open()
        Keys.onEnterPressed: open()
        function open() {
            if (rail.model)
                rail.model.page = button.page
        }

        FocusRing {
            target: button
            shape: disc
            cornerRadius: disc.width / 2
        }

        // Entrance: one after another, rising 12 points into place.
        Component.onCompleted: {
            if (position < 0 || Theme.reduceMotion)
                return
            opacity = 0
            rise = 12
            entrance.start()
        }
        SequentialAnimation {
            id: entrance
            PauseAnimation { duration: Math.max(0, button.position) * 40 }
            ParallelAnimation {
                NumberAnimation { target: button; property: "opacity"; to: 1; duration: 450; easing.type: Easing.OutCubic }
                NumberAnimation { target: button; property: "rise"; to: 0; duration: 550; easing.type: Easing.OutBack; easing.overshoot: 0.9 }
            }
        }

        SoftDisc {
            anchors.centerIn: parent
            discRadius: 32
            blur: 18
            color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.55)
            opacity: button.active ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 320; easing.type: Easing.OutCubic } }
        }

        // The button's own shadow: accent under the lit disc, a faint dark one when hovered.
        SoftDisc {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: button.active ? 3 : 1
            discRadius: 22
            blur: button.active ? 10 : 6
            color: button.active ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.45)
                                 : Qt.rgba(0, 0, 0, Theme.isDark ? 0.28 : 0.10)
            opacity: button.active || button.hovered ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
        }

        Item {
            id: disc
            anchors.centerIn: parent
            width: 44
            height: 44

            // The translucent glass of an unlit disc; the hover colour covers it.
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b, Theme.isDark ? 0.42 : 0.62)
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Theme.hover
                opacity: button.hovered && !button.active ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
            }
            // The lit disc: a diagonal gradient, turned inside the circle.
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                opacity: button.active ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 320; easing.type: Easing.OutCubic } }
                gradient: Gradient {
                    orientation: Gradient.Vertical
                    GradientStop { position: 0; color: Theme.accentStrong }
                    GradientStop { position: 0.5; color: Theme.accent }
                    GradientStop { position: 1; color: Theme.accentPressed }
                }
                rotation: -45
            }
            GlassEdge {
                anchors.fill: parent
                visible: button.active || button.hovered
                from: button.active ? Qt.rgba(1, 1, 1, 0.32) : Qt.rgba(1, 1, 1, Theme.isDark ? 0.22 : 0.32)
                middle: button.active ? Qt.rgba(1, 1, 1, 0.10) : Qt.rgba(1, 1, 1, Theme.isDark ? 0.155 : 0.24)
                to: button.active ? Qt.rgba(1, 1, 1, 0) : Qt.rgba(1, 1, 1, Theme.isDark ? 0.09 : 0.16)
            }

            SymbolImage {
                anchors.centerIn: parent
                width: 22
                height: 22
                symbol: button.symbol
                edge: 20
                filled: button.active
                weight: button.active ? 700 : 400
                color: button.active ? Theme.onAccent : (button.hovered ? Theme.ink : Theme.ink3)
                scale: button.active ? 1.05 : (button.hovered ? 1.03 : 1.0)
                Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutBack } }
                Behavior on color { ColorAnimation { duration: 150 } }
            }
        }

        // The pulsing dot of a running scan.
        Rectangle {
            id: scanDot
            objectName: "scanDot"
            visible: button.showsScanDot && rail.model.scanning
            x: 56 - 6 + 3
            y: 3
            width: 6
            height: 6
            radius: 3
            color: Theme.accent
            // By id: an animation has no `parent`, so there the name reaches the button's, always shown.
            SequentialAnimation on opacity {
                running: scanDot.visible
                loops: Animation.Infinite
                NumberAnimation { from: 1; to: 0.3; duration: 800; easing.type: Easing.InOutQuad }
                NumberAnimation { from: 0.3; to: 1; duration: 800; easing.type: Easing.InOutQuad }
            }
        }

        // The hit area is the circle inscribed in the square.
        MouseArea {
            id: pointer
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: inCircle ? Qt.PointingHandCursor : Qt.ArrowCursor
            property bool inCircle: false
            function track(x, y) {
                const dx = x - width / 2, dy = y - height / 2
                inCircle = dx * dx + dy * dy <= (width / 2) * (width / 2)
                if (inCircle)
                    rail.hoveredPage = button.page
                else if (rail.hoveredPage === button.page)
                    rail.hoveredPage = ""
            }
            onPositionChanged: mouse => track(mouse.x, mouse.y)
            onEntered: track(mouseX, mouseY)
            onExited: {
                inCircle = false
                if (rail.hoveredPage === button.page)
                    rail.hoveredPage = ""
            }
            onClicked: mouse => {
                if (inCircle)
                    button.open()
            }
        }

        // The capsule with the button's name, beside the rail over the page.
        Item {
            id: tooltip
            objectName: "tooltip"
            x: 68
            anchors.verticalCenter: parent.verticalCenter
            width: tipLabel.implicitWidth + 22
            height: tipLabel.implicitHeight + 12
            opacity: button.hovered ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }

            Rectangle {
                x: 0
                y: 3
                width: parent.width
                height: parent.height
                radius: height / 2
                color: Qt.rgba(0, 0, 0, Theme.isDark ? 0.18 : 0.06)
                scale: 1.04
            }
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b, Theme.isDark ? 0.88 : 0.92)
            }
            GlassEdge {
                anchors.fill: parent
                from: Qt.rgba(1, 1, 1, Theme.isDark ? 0.45 : 0.65)
                middle: Qt.rgba(1, 1, 1, Theme.isDark ? 0.26 : 0.45)
                to: Qt.rgba(1, 1, 1, Theme.isDark ? 0.08 : 0.25)
            }
            Text {
                id: tipLabel
                anchors.centerIn: parent
                text: button.label
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: 12
                font.weight: Font.Medium
                font.letterSpacing: -0.1
                color: Theme.ink
            }
            HoverHandler {
                onHoveredChanged: if (hovered) rail.hoveredPage = button.page
            }
        }
    }

    // qmllint enable unqualified
    Column {
        id: pages
        y: 28
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12

        Repeater {
            model: rail.model.navItems
            delegate: NavButton {
                required property int index
                position: index
                showsScanDot: page === "cleanup"
                z: hovered ? 2 : 0
            }
        }
    }

    NavButton {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        page: rail.settings.page
        label: rail.settings.label
        symbol: rail.settings.symbol
    }
}

import QtQuick
// Debian's Qt5Compat lacks the effects' private type file, which qmllint looks for.
// qmllint disable import
import Qt5Compat.GraphicalEffects
// qmllint enable import
import Brimlet

// The ecosystem strip: All and one chip per ecosystem in a row that scrolls sideways. Where chips
// lie beyond an end, that end fades out and a round arrow pages the strip by three chips.
Item {
    id: strip

    required property DevToolsPageModel model
    // The chip the last nudge scrolled to; none at first.
    property string tagScrollPos: ""
    readonly property bool tagShowLeftArrow: model.hiddenBefore(flick.contentX)
    readonly property bool tagShowRightArrow: model.hiddenAfter(flick.contentX, flick.contentWidth, flick.width)
    readonly property bool software: GraphicsInfo.api === GraphicsInfo.Software

    implicitHeight: 36

    function nudge(forward) {
        const target = model.nudgeTarget(tagScrollPos, forward)
        for (let i = 0; i < chips.count; ++i) {
            const chip = chips.itemAt(i) as DevToolsStackChip
            if (chip && chip.chipId === target) {
                tagScrollPos = target
                scroll.to = Math.max(0, Math.min(chip.x, flick.contentWidth - flick.width))
                scroll.restart()
                return
            }
        }
    }

    Flickable {
        id: flick
        objectName: "devToolsStrip"
        anchors.fill: parent
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: row.width
        contentHeight: height
        clip: true
        // Always on (the mask is plain black without arrows): switching the layer while the strip
        // resizes, as the arrows come and go, crashes the renderer.
        layer.enabled: !strip.software
        // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
        // qmllint disable unqualified
        layer.effect: OpacityMask { maskSource: maskTexture }
        // qmllint enable unqualified

        Row {
            id: row
            objectName: "devToolsChips"
            height: parent.height
            leftPadding: 4
            rightPadding: 4
            spacing: 8

            Repeater {
                id: chips
                model: strip.model.chips
                DevToolsStackChip {
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                }
            }
        }
    }

    NumberAnimation {
        id: scroll
        target: flick
        property: "contentX"
        duration: 250
        easing.type: Easing.OutCubic
    }

    // Black shows the chips, clear hides them: 32 points of fade at an end with chips beyond.
    Rectangle {
        id: mask
        anchors.fill: parent
        readonly property real band: Math.min(0.5, 32 / Math.max(1, width))
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: strip.tagShowLeftArrow ? "transparent" : "black" }
            GradientStop { position: strip.tagShowLeftArrow ? mask.band : 0; color: "black" }
            GradientStop { position: strip.tagShowRightArrow ? 1 - mask.band : 1; color: "black" }
            GradientStop { position: 1; color: strip.tagShowRightArrow ? "transparent" : "black" }
        }
    }
    ShaderEffectSource {
        id: maskTexture
        anchors.fill: parent
        visible: false
        hideSource: true
        sourceItem: mask
    }

    DevToolsStripArrow {
        objectName: "devToolsStripLeft"
        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
        symbol: "chevron.left"
        shown: strip.tagShowLeftArrow
        onAction: strip.nudge(false)
    }
    DevToolsStripArrow {
        objectName: "devToolsStripRight"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        symbol: "chevron.right"
        shown: strip.tagShowRightArrow
        onAction: strip.nudge(true)
    }
}

import QtQuick
// Debian's Qt5Compat lacks the effects' private type file, which qmllint looks for.
// qmllint disable import
import Qt5Compat.GraphicalEffects
// qmllint enable import
import Brimlet.Kit

// Hides the top and bottom edges of live content (usually a scrolling list) behind soft, arched
// edges: `fadeTop` and `fadeBottom` are the heights of the faded bands, `arc` how far they bow.
// The renderer without shaders shows the content unmasked rather than not at all.
Item {
    id: root

    property real fadeTop: 18
    property real fadeBottom: 32
    property real arc: 22
    property bool active: true
    default property alias content: holder.data

    Item {
        id: holder
        objectName: "fadeEdgesContent"
        anchors.fill: parent
        // On whenever the fade is, even with both bands at 0: a layer switched on or off while the
        // content's size changes (bands that follow the scroll position do) crashes the renderer.
        layer.enabled: root.active && root.GraphicsInfo.api !== GraphicsInfo.Software
        // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
        // qmllint disable unqualified
        layer.effect: OpacityMask { maskSource: maskTexture }
        // qmllint enable unqualified
    }

    // A painted item is a texture only on the render thread; the effect takes it through a source.
    ShaderEffectSource {
        id: maskTexture
        anchors.fill: parent
        visible: false
        sourceItem: mask
        hideSource: true
    }

    EdgeFade {
        id: mask
        anchors.fill: parent
        fadeTop: root.fadeTop
        fadeBottom: root.fadeBottom
        arc: root.arc
    }
}

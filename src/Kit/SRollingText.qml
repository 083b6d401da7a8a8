import QtQuick
import Brimlet.Kit

// A figure whose digits roll when it changes: the old text slides up and fades as the new one
// comes up from below, eased out over `duration`. The first text and a text set while nothing is
// shown appear at once; at rest nothing animates.
Item {
    id: root

    property string text: ""
    property alias font: shown.font
    property alias color: shown.color
    property alias horizontalAlignment: shown.horizontalAlignment
    property alias elide: shown.elide
    property alias fontSizeMode: shown.fontSizeMode
    property alias minimumPixelSize: shown.minimumPixelSize
    property int duration: 200
    readonly property bool rolling: roll.running
    readonly property alias truncated: shown.truncated

    implicitWidth: shown.implicitWidth
    implicitHeight: shown.implicitHeight
    baselineOffset: shown.baselineOffset
    clip: rolling

    onTextChanged: {
        if (shown.text === text)
            return
        leaving.text = shown.text
        shown.text = text
        if (root.visible && leaving.text !== "")
            roll.restart()
    }
    Component.onCompleted: shown.text = text

    Text {
        id: leaving
        width: root.width
        height: root.height
        visible: roll.running
        textFormat: Text.PlainText
        font: shown.font
        color: shown.color
        horizontalAlignment: shown.horizontalAlignment
        verticalAlignment: shown.verticalAlignment
        elide: shown.elide
        fontSizeMode: shown.fontSizeMode
        minimumPixelSize: shown.minimumPixelSize
        maximumLineCount: 1
    }
    Text {
        id: shown
        width: root.width
        height: root.height
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
    }

    ParallelAnimation {
        id: roll
        NumberAnimation { target: leaving; property: "y"; from: 0; to: -root.height * 0.6; duration: root.duration; easing.type: Easing.OutCubic }
        NumberAnimation { target: leaving; property: "opacity"; from: 1; to: 0; duration: root.duration; easing.type: Easing.OutCubic }
        NumberAnimation { target: shown; property: "y"; from: root.height * 0.6; to: 0; duration: root.duration; easing.type: Easing.OutCubic }
        NumberAnimation { target: shown; property: "opacity"; from: 0; to: 1; duration: root.duration; easing.type: Easing.OutCubic }
    }
}

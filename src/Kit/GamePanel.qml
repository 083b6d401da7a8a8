import QtQuick
import Brimlet.Kit

// The card surface behind the pages' cards: a rounded surface with a hairline border and an inner
// highlight, with `glow` a wash of `tint` (the accent when none) from the top, and an optional
// capital-letter chip in the top-trailing corner. Children are laid over the panel.
Item {
    id: root

    property real cornerRadius: 18
    property var tint: null
    property string chipText: ""
    property bool elevated: false
    property bool glow: false
    default property alias content: holder.data

    readonly property color tintColor: root.tint !== null ? root.tint : Theme.accent

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: Theme.surface
    }
    Rectangle {
        anchors.fill: parent
        visible: root.glow
        radius: root.cornerRadius
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.alpha(root.tintColor, root.elevated ? 0.18 : 0.10) }
            GradientStop { position: 0.25; color: Qt.alpha(root.tintColor, 0.02) }
            GradientStop { position: 0.5; color: Qt.alpha(root.tintColor, 0) }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: "transparent"
        border { width: 1; color: Theme.hairline }
    }
    Rectangle {
        anchors { fill: parent; margins: 1 }
        radius: Math.max(0, root.cornerRadius - 1)
        color: "transparent"
        border { width: 1; color: Qt.rgba(1, 1, 1, Theme.isDark ? 0.04 : 0.5) }
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    Item {
        id: chip
        objectName: "panelChip"
        visible: root.chipText !== ""
        anchors { top: parent.top; right: parent.right; margins: 10 }
        width: chipLabel.implicitWidth + 18
        height: chipLabel.implicitHeight + 6

        SoftShadow {
            anchors { fill: parent; margins: -8; topMargin: -6; bottomMargin: -10 }
            blurRadius: 8
            cornerRadius: height
            color: Qt.alpha(Theme.accent, 0.45)
        }
        DiagonalGradient {
            anchors.fill: parent
            radius: height / 2
            colors: [Theme.accentStrong, Theme.accent, Theme.accentPressed]
        }
        Text {
            id: chipLabel
            anchors.centerIn: parent
            text: root.chipText.toUpperCase()
            textFormat: Text.PlainText
            color: Theme.onAccent
            font { family: Theme.fontFamily; pixelSize: 10; weight: Font.Bold; letterSpacing: 1.2 }
        }
    }
}

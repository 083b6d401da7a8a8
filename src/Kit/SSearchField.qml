import QtQuick
import QtQuick.Layouts
import Brimlet.Kit

// The kit's one-line search box: a glass capsule with a magnifier and a borderless text field,
// ringed in the accent while it has keyboard focus. `text` follows every keystroke; without a
// `fieldWidth` the field takes the width its row offers. Focusing the field puts the caret in it.
FocusScope {
    id: root

    property string placeholder: ""
    property alias text: input.text
    property var fieldWidth: null
    readonly property bool focused: input.activeFocus
    readonly property bool fixedWidth: typeof fieldWidth === "number"

    implicitWidth: fixedWidth ? fieldWidth : 240
    implicitHeight: 36
    Layout.fillWidth: !fixedWidth
    Layout.preferredWidth: fixedWidth ? fieldWidth : -1

    GlassSurface {
        anchors.fill: parent
        capsule: true
        cornerRadius: 16
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "transparent"
        border {
            width: root.focused ? 2 : 1
            color: root.focused ? Qt.alpha(Theme.accent, 0.5) : Qt.alpha(Theme.accent, 0)
        }
        Behavior on border.width { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        Behavior on border.color { ColorAnimation { duration: 150; easing.type: Easing.OutCubic } }
    }

    SymbolImage {
        id: magnifier
        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
        symbol: "magnifyingglass"
        edge: 14
        weight: Font.Normal
        color: Theme.ink3
    }

    TextInput {
        id: input
        objectName: "searchInput"
        focus: true
        anchors { left: magnifier.right; leftMargin: 7; right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        clip: true
        selectByMouse: true
        color: Theme.ink
        selectionColor: Qt.alpha(Theme.accent, 0.35)
        selectedTextColor: Theme.ink
        font { family: Theme.fontFamily; pixelSize: 13 }

        Text {
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
            visible: input.text.length === 0
            text: root.placeholder
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.ink3
            font: input.font
        }
    }

    // A click anywhere on the capsule puts the caret in the field.
    TapHandler { onTapped: input.forceActiveFocus() }
}

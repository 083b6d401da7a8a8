import QtQuick
import QtQuick.Controls
import Brimlet.Kit

// The one-line field of the assistant pane's rows: monospaced, on a faint rounded surface.
// Return reports `commit`; `masked` hides what is typed.
TextField {
    id: field

    property bool masked: false
    signal commit()

    echoMode: masked ? TextInput.Password : TextInput.Normal
    leftPadding: 10
    rightPadding: 10
    topPadding: 6
    bottomPadding: 6
    selectByMouse: true
    font { family: Theme.monoFontFamily; pixelSize: 13 }
    color: Theme.ink
    placeholderTextColor: Theme.ink3
    selectionColor: Qt.alpha(Theme.accent, 0.35)
    selectedTextColor: Theme.ink
    onAccepted: field.commit()

    background: Rectangle {
        radius: 8
        color: Qt.alpha(Theme.surface, 0.5)
        border { width: 1; color: field.activeFocus ? Qt.alpha(Theme.accent, 0.6) : Theme.hairline }
    }
}

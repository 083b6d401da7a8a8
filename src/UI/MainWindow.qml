import QtQuick

// The main window; the shell fills it with the canvas, sidebar and pages.
Window {
    id: window
    title: "Brimlet"
    width: 900
    height: 600
    minimumWidth: 800
    minimumHeight: 600
    visible: true
}

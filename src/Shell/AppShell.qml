import QtQuick
import QtQuick.Shapes
import Brimlet
import Brimlet.Kit

// The chrome of the main window: the canvas, the rail beside the current page, the toast over
// everything, and the drop target (a folder opens in Storage Atlas, a file in the preview).
Item {
    id: shell

    required property AppState appState
    property bool isDropTargeted: false

    function roundedRect(x, y, w, h, r) {
        const right = x + w, bottom = y + h
        return "M" + (x + r) + "," + y + " H" + (right - r)
            + " A" + r + "," + r + " 0 0 1 " + right + "," + (y + r) + " V" + (bottom - r)
            + " A" + r + "," + r + " 0 0 1 " + (right - r) + "," + bottom + " H" + (x + r)
            + " A" + r + "," + r + " 0 0 1 " + x + "," + (bottom - r) + " V" + (y + r)
            + " A" + r + "," + r + " 0 0 1 " + (x + r) + "," + y + " Z"
    }

    ShellModel {
        id: shellModel
        appState: shell.appState
    }

    Binding {
        target: shell.Window.window
        property: "title"
        value: shellModel.windowTitle
        when: shell.Window.window !== null
    }

    TkCanvas {
        anchors.fill: parent
        background: shellModel.background
    }

    PageContent {
        id: pages
        objectName: "pageContent"
        x: rail.width
        width: parent.width - rail.width
        height: parent.height
        model: shellModel
        appState: shell.appState
    }

    // Above the page: its tooltips reach out over it.
    Sidebar {
        id: rail
        objectName: "sidebar"
        z: 1
        height: parent.height
        model: shellModel
    }

    ToastOverlay {
        objectName: "toastOverlay"
        anchors.fill: parent
        z: 2
        appState: shell.appState
        bottomClearance: pages.current ? pages.current.toastClearance : 0
    }

    DropArea {
        anchors.fill: parent
        onEntered: drag => {
            drag.accepted = shellModel.carriesFiles(drag.urls)
            shell.isDropTargeted = drag.accepted
        }
        onExited: shell.isDropTargeted = false
        onDropped: drop => {
            shell.isDropTargeted = false
            if (shellModel.handleDrop(drop.urls))
                drop.accept(Qt.CopyAction)
        }
    }

    Item {
        id: dropOverlay
        objectName: "dropOverlay"
        anchors.fill: parent
        z: 3
        opacity: shell.isDropTargeted ? 1 : 0
        visible: opacity > 0
        enabled: false

        Behavior on opacity {
            NumberAnimation { duration: 150; easing.type: Easing.OutQuad }
        }

        Rectangle {
            anchors.fill: parent
            color: "black"
            opacity: Theme.isDark ? 0.35 : 0.08
        }

        Shape {
            id: outline
            anchors.fill: parent
            anchors.margins: 18

            ShapePath {
                strokeColor: Theme.accent
                strokeWidth: 3
                fillColor: "transparent"
                strokeStyle: ShapePath.DashLine
                dashPattern: [8 / 3, 6 / 3]
                capStyle: ShapePath.FlatCap
                joinStyle: ShapePath.RoundJoin
                // Stroked inside the outline's bounds.
                PathSvg {
                    path: shell.roundedRect(1.5, 1.5, outline.width - 3, outline.height - 3, 20.5)
                }
            }
        }

        Rectangle {
            anchors.centerIn: parent
            width: dropCard.implicitWidth + 48
            height: dropCard.implicitHeight + 48
            radius: 14
            color: Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b, 0.82)
            border.width: 0.5
            border.color: Theme.hairline

            Column {
                id: dropCard
                anchors.centerIn: parent
                spacing: 10

                SymbolImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    symbol: "arrow.down.circle.fill"
                    edge: 38
                    weight: 600
                    width: 44
                    height: 44
                    color: Theme.accent
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: shellModel.dropHeading
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: Theme.ink
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: shellModel.dropLine
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: 12
                    color: Theme.ink3
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Shapes
import Brimlet
import Brimlet.Kit

// The store's one transient message: a pill at the bottom centre of the window, over the pages
// and the rail. It owns no timer; it shows whatever toast the store holds. Clicks pass through
// unless the toast has an action button.
Item {
    id: overlay

    required property AppState appState
    // What the page keeps at its bottom edge (an action bar): the pill rises above it.
    property real bottomClearance: 0
    readonly property real bottomGap: Math.max(22, bottomClearance + 10)

    ToastModel {
        id: toast
        appState: overlay.appState
    }

    // Only a toast with an action takes clicks, and only on its pill.
    enabled: toast.hasAction

    readonly property real hiddenShift: Theme.reduceMotion ? 0 : pill.height + bottomGap

    Item {
        id: pill
        objectName: "toastPill"

        property bool present: toast.shown
        // What the pill last showed, kept while it leaves.
        property string text
        property string symbol
        property bool hasAction
        property string actionLabel
        Binding on text { when: toast.shown; value: toast.text; restoreMode: Binding.RestoreNone }
        Binding on symbol { when: toast.shown; value: toast.symbol; restoreMode: Binding.RestoreNone }
        Binding on hasAction { when: toast.shown; value: toast.hasAction; restoreMode: Binding.RestoreNone }
        Binding on actionLabel { when: toast.shown; value: toast.actionLabel; restoreMode: Binding.RestoreNone }

        anchors.horizontalCenter: parent.horizontalCenter
        y: overlay.height - overlay.bottomGap - height + (present ? 0 : overlay.hiddenShift)
        width: Math.min(row.implicitWidth + 28, overlay.width)
        height: row.height + 20
        opacity: present ? 1 : 0
        visible: opacity > 0

        Accessible.role: Accessible.AlertMessage
        Accessible.name: pill.text

        // A spring of 0.35 s with little bounce, for the arrival, the departure and changes of
        // size when a toast replaces another in place.
        Behavior on y { NumberAnimation { duration: 380; easing.type: Easing.OutBack; easing.overshoot: 0.6 } }
        Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
        Behavior on width { enabled: pill.opacity > 0.99; NumberAnimation { duration: 350; easing.type: Easing.OutCubic } }

        // Shadow: black 0.4 in the dark scheme, 0.14 in the light one, 12 points soft, 4 down.
        Repeater {
            model: 6
            Rectangle {
                required property int index
                readonly property real spread: (index + 1) * 2
                x: -spread
                y: -spread + 4
                // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
                // qmllint disable unqualified
                width: pill.width + spread * 2
                height: pill.height + spread * 2
                // qmllint enable unqualified
                radius: height / 2
                color: Qt.rgba(0, 0, 0, (Theme.isDark ? 0.4 : 0.14) / 6 * (1 - index / 7))
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b, Theme.isDark ? 0.9 : 0.94)
            border.width: 0.5
            border.color: Theme.hairline
        }

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 10

            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                symbol: pill.symbol
                edge: 13
                weight: 600
                color: Theme.accent
            }

            Text {
                id: label
                objectName: "toastText"
                anchors.verticalCenter: parent.verticalCenter
                // As wide as its text, up to what the window leaves beside the symbol and button.
                readonly property real room: overlay.width - 28 - 26 - (action.visible ? action.width + 10 : 0)
                width: Math.min(Math.ceil(oneLine.advanceWidth) + 1, room)
                text: pill.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                // 12.5 px: pixel sizes are whole numbers, point sizes are not (96 dpi logical).
                font.pointSize: 9.375
                font.weight: Font.Medium
                color: Theme.ink

                TextMetrics {
                    id: oneLine
                    font: label.font
                    text: label.text
                }
            }

            Rectangle {
                id: action
                objectName: "toastAction"
                anchors.verticalCenter: parent.verticalCenter
                visible: pill.hasAction
                width: actionLabel.implicitWidth + 20
                height: actionLabel.implicitHeight + 8
                radius: height / 2
                color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, actionArea.pressed ? 0.24 : 0.14)

                Accessible.role: Accessible.Button
                Accessible.name: pill.actionLabel

                Text {
                    id: actionLabel
                    anchors.centerIn: parent
                    text: pill.actionLabel
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: Theme.accent
                }
                MouseArea {
                    id: actionArea
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: toast.runAction()
                }
            }
        }

        // Only the pill takes clicks: the rest of the window stays usable under the overlay.
        MouseArea {
            anchors.fill: parent
            z: -1
            enabled: toast.hasAction
        }
    }
}

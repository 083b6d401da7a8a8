import QtQuick
import Brimlet.Kit

// Asks before an action: a dimmed backdrop with a floating card over the view it fills. A page
// asks by setting `item` (or `presented`) and binding `content` to a zestConfirmContent or an
// object with the same fields; `confirmed` runs its handler before the request is cleared. A
// cancel (the Cancel button, a click on the backdrop, Escape) only clears the request.
Item {
    id: root

    property alias item: presentation.item
    property alias presented: presentation.presented
    property alias content: presentation.content
    readonly property alias presentation: presentation
    signal confirmed(var item)

    readonly property var shown: presentation.shownContent
    readonly property color tint: shown.destructive ? Theme.rose : Theme.accent
    property Item focusBefore: null

    visible: presentation.shown

    ConfirmPresentation {
        id: presentation
        onConfirmed: item => root.confirmed(item)
        onPresentationStarted: root.enter()
        onPhaseChanged: if (phase === ConfirmPresentation.Absent) root.leave()
    }

    // The fade-out, then the overlay leaves the scene.
    Timer {
        interval: 200
        running: presentation.phase === ConfirmPresentation.Closing
        onTriggered: presentation.finishClosing()
    }

    function enter() {
        if (!root.focusBefore)
            root.focusBefore = root.Window.activeFocusItem
        card.scale = 0.94
        card.opacity = 0
        entrance.restart()
        keys.forceActiveFocus()
    }

    function leave() {
        if (root.focusBefore)
            root.focusBefore.forceActiveFocus()
        root.focusBefore = null
    }

    // Small capitals over a block of the details box.
    component Heading: Text {
        textFormat: Text.PlainText
        color: Theme.ink3
        font { family: Theme.fontFamily; pixelSize: 10; weight: Font.DemiBold; letterSpacing: 0.8; capitalization: Font.AllUppercase }
    }

    // The backdrop dims the whole window, the rail beside the page included, so it lives on the
    // window's content rather than in the page that asks.
    Item {
        id: layer
        objectName: "confirmLayer"
        parent: root.Window.window ? root.Window.window.contentItem : root
        anchors.fill: parent
        visible: presentation.shown
        enabled: presentation.interactive
        opacity: presentation.interactive ? 1 : 0
        z: 100

        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

        // Keys stop here while the overlay shows: Escape cancels and Return confirms nothing, from
        // the buttons too. Space presses the focused button.
        Keys.onPressed: event => event.accepted = presentation.handleKey(event.key)

        // The focus starts on no button, so no single key confirms; Tab goes to Cancel first and
        // then stays among the card's buttons, never reaching the page below.
        Item {
            id: keys
            objectName: "confirmKeys"
            KeyNavigation.tab: cancelButton
            KeyNavigation.backtab: cancelButton
        }

        Rectangle {
            objectName: "confirmBackdrop"
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.55)

            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.AllButtons
                onClicked: presentation.cancel()
                onWheel: wheel => wheel.accepted = true
            }
        }

        ParallelAnimation {
            id: entrance
            NumberAnimation { target: card; property: "scale"; to: 1; duration: 420; easing.type: Easing.OutBack; easing.overshoot: 0.35 }
            NumberAnimation { target: card; property: "opacity"; to: 1; duration: 300; easing.type: Easing.OutCubic }
        }

        Item {
            id: card
            objectName: "confirmCard"
            anchors.centerIn: parent
            width: Math.max(520, Math.min(620, layer.width))
            height: panel.implicitHeight

            SoftShadow {
                anchors { fill: parent; margins: -30; topMargin: 12 - 30; bottomMargin: -12 - 30 }
                blurRadius: 30
                cornerRadius: 18
                color: Qt.rgba(0, 0, 0, 0.5)
            }
            SoftShadow {
                anchors { fill: parent; margins: -40 }
                blurRadius: 40
                cornerRadius: 18
                color: Qt.alpha(root.tint, 0.28)
            }
            // The frosted material shows through the surface at 92 %.
            Rectangle {
                anchors.fill: parent
                radius: 18
                color: Theme.isDark ? Qt.rgba(0.16, 0.16, 0.18, 0.6) : Qt.rgba(1, 1, 1, 0.7)
            }
            Rectangle {
                anchors.fill: parent
                radius: 18
                color: Qt.alpha(Theme.surface, 0.92)
                border { width: 1; color: Theme.hairline }
            }

            // A click inside the card that hits no button does nothing.
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.AllButtons
            }

            Column {
                id: panel
                width: parent.width
                padding: 22
                spacing: 14

                Row {
                    width: panel.width - 2 * panel.padding
                    spacing: 12

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40
                        height: 40
                        radius: 20
                        color: Qt.alpha(root.tint, 0.16)
                        SymbolImage {
                            anchors.centerIn: parent
                            symbol: root.shown.confirmSymbol
                            edge: 16
                            weight: Font.Bold
                            color: root.tint
                        }
                    }
                    Text {
                        id: title
                        objectName: "confirmTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 40 - parent.spacing
                        text: presentation.elideMiddle(root.shown.title, font, width, 3)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.ink
                        font { family: Theme.roundedFontFamily; pixelSize: 16; weight: Font.Bold; letterSpacing: -0.2 }
                    }
                }

                Text {
                    id: message
                    objectName: "confirmMessage"
                    width: panel.width - 2 * panel.padding
                    text: root.shown.message
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    lineHeightMode: Text.FixedHeight
                    lineHeight: fontInfo.height + 3
                    color: Theme.ink2
                    font { family: Theme.fontFamily; pixelSize: 13 }
                    FontMetrics { id: fontInfo; font: message.font }
                }

                Rectangle {
                    objectName: "confirmDetails"
                    visible: root.shown.hasDetailsBox
                    width: panel.width - 2 * panel.padding
                    height: Math.min(details.implicitHeight, 260)
                    radius: 12
                    color: Qt.alpha(Theme.surface2, 0.6)
                    border { width: 1; color: Theme.hairline }

                    Flickable {
                        anchors.fill: parent
                        clip: true
                        contentHeight: details.implicitHeight
                        boundsBehavior: Flickable.StopAtBounds
                        interactive: contentHeight > height

                        Column {
                            id: details
                            width: parent.width
                            padding: 14
                            spacing: 10

                            Repeater {
                                model: presentation.details
                                Column {
                                    id: detail
                                    required property string label
                                    required property string text
                                    // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
                                    // qmllint disable unqualified
                                    width: details.width - 2 * details.padding
                                    // qmllint enable unqualified
                                    spacing: 2
                                    Heading { width: parent.width; text: detail.label; elide: Text.ElideRight }
                                    Text {
                                        id: rowText
                                        width: parent.width
                                        text: detail.text
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        lineHeightMode: Text.FixedHeight
                                        lineHeight: rowInfo.height + 2
                                        color: Theme.ink2
                                        font { family: Theme.fontFamily; pixelSize: 12 }
                                        FontMetrics { id: rowInfo; font: rowText.font }
                                    }
                                }
                            }

                            Column {
                                objectName: "confirmLocations"
                                visible: root.shown.paths.length > 0
                                width: details.width - 2 * details.padding
                                spacing: 2
                                Heading { text: root.shown.locationsHeading }
                                // A long list scrolls within the box.
                                Flickable {
                                    objectName: "confirmPathList"
                                    width: parent.width
                                    height: Math.min(pathColumn.implicitHeight, 150)
                                    contentHeight: pathColumn.implicitHeight
                                    clip: true
                                    boundsBehavior: Flickable.StopAtBounds
                                    interactive: contentHeight > height
                                    Column {
                                        id: pathColumn
                                        width: parent.width
                                        spacing: 2
                                        Repeater {
                                            model: presentation.shownPaths
                                            Text {
                                                required property string path
                                                width: parent.width
                                                text: path
                                                textFormat: Text.PlainText
                                                elide: Text.ElideMiddle
                                                maximumLineCount: 1
                                                color: Theme.ink3
                                                font { family: Theme.monoFontFamily; pixelSize: 11 }
                                            }
                                        }
                                    }
                                }
                                Text {
                                    objectName: "confirmMorePaths"
                                    visible: text !== ""
                                    text: root.shown.morePathsText
                                    textFormat: Text.PlainText
                                    color: Theme.ink3
                                    font { family: Theme.fontFamily; pixelSize: 11 }
                                }
                            }
                        }
                    }
                }

                // Cancel carries the accent; confirming is never the primary look, destructive or not.
                Item {
                    width: panel.width - 2 * panel.padding
                    height: buttons.height + 4

                    Row {
                        id: buttons
                        anchors { right: parent.right; bottom: parent.bottom }
                        spacing: 10

                        ZestButton {
                            id: confirmButton
                            objectName: "confirmButton"
                            label: root.shown.confirmLabel
                            symbol: root.shown.confirmSymbol
                            size: "medium"
                            variant: "secondary"
                            returnActivates: false
                            KeyNavigation.tab: cancelButton
                            KeyNavigation.backtab: cancelButton
                            onAction: presentation.confirm()
                        }
                        ZestButton {
                            id: cancelButton
                            objectName: "cancelButton"
                            label: root.shown.cancelLabel
                            size: "medium"
                            variant: "primary"
                            returnActivates: false
                            KeyNavigation.tab: confirmButton
                            KeyNavigation.backtab: confirmButton
                            onAction: presentation.cancel()
                        }
                    }
                }
            }
        }
    }
}

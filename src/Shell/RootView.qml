import QtQuick
import Brimlet
import Brimlet.Kit

// The content of the main window: the window's theme from the store's appearance, the shell,
// the frame autosave, the in-process notifications and URL commands, and the one-time notice
// after the cache store had to discard an unreadable file. Until onboarding is complete the flow
// covers the shell.
FocusScope {
    id: root

    required property AppState appState

    RootViewModel {
        id: rootModel
        appState: root.appState
    }

    // The preview window that QuickLookService hands dropped or chosen files to.
    PreviewPanel {}

    Binding { target: Theme; property: "theme"; value: rootModel.theme }
    Binding { target: Theme; property: "accentPalette"; value: rootModel.accentPalette }
    // An unsigned number, a type Qt 6.4's qmllint does not know.
    // qmllint disable type
    Binding { target: Theme; property: "customAccentHex"; value: rootModel.customAccentHex }
    // qmllint enable type

    WindowAccessor {
        autosaveName: "BrimletMainWindow"
    }

    // Until onboarding is complete the shell is there but unseen, under the flow; both fade
    // when it completes.
    AppShell {
        objectName: "shell"
        anchors.fill: parent
        appState: root.appState
        opacity: root.appState.onboardingComplete ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 350; easing.type: Easing.OutCubic } }
    }

    // Made while onboarding runs, kept through its fade-out, then dropped, so a reset of all
    // settings brings a fresh flow at its first step.
    Loader {
        id: onboarding
        objectName: "onboarding"
        anchors.fill: parent
        active: !root.appState.onboardingComplete || opacity > 0
        enabled: !root.appState.onboardingComplete
        opacity: root.appState.onboardingComplete ? 0 : 1
        focus: !notice.visible
        Behavior on opacity { NumberAnimation { duration: 350; easing.type: Easing.OutCubic } }
        sourceComponent: OnboardingView {
            focus: true
            // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
            // qmllint disable unqualified
            appState: root.appState
            // qmllint enable unqualified
        }
    }

    Item {
        id: notice
        objectName: "corruptionNotice"
        anchors.fill: parent
        visible: false
        z: 10

        function dismiss() {
            visible = false
        }

        Rectangle {
            anchors.fill: parent
            color: "black"
            opacity: Theme.isDark ? 0.45 : 0.18
        }

        // Clicks outside the card go nowhere while the notice is up.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        Rectangle {
            id: card
            anchors.centerIn: parent
            width: 340
            height: cardColumn.implicitHeight + 44
            radius: 14
            color: Theme.surface
            border.width: 0.5
            border.color: Theme.hairline

            Column {
                id: cardColumn
                anchors.centerIn: parent
                width: parent.width - 44
                spacing: 10

                SymbolImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    symbol: "exclamationmark.triangle.fill"
                    edge: 28
                    width: 32
                    height: 32
                    color: Theme.amber
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: rootModel.noticeTitle
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: Theme.ink
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: rootModel.noticeMessage
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: 12
                    lineHeight: 1.15
                    color: Theme.ink2
                }
                Item { width: 1; height: 4 }
                Rectangle {
                    id: okButton
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.max(88, okLabel.implicitWidth + 32)
                    height: 30
                    radius: 15
                    color: okArea.pressed ? Theme.accentPressed : Theme.accent
                    focus: notice.visible
                    Keys.onReturnPressed: notice.dismiss()
                    Keys.onEnterPressed: notice.dismiss()
                    Keys.onEscapePressed: notice.dismiss()

                    Text {
                        id: okLabel
                        anchors.centerIn: parent
                        text: rootModel.noticeButton
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: Theme.onAccent
                    }
                    MouseArea {
                        id: okArea
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: notice.dismiss()
                    }
                }
            }
        }
    }

    Component.onCompleted: notice.visible = rootModel.takeCorruptionNotice()
}

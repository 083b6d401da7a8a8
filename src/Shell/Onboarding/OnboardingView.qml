import QtQuick
import QtQuick.Layouts
import Brimlet
import Brimlet.Kit

// The first-run flow over the whole window: a welcome, the three tools, the request for disk
// access with its live check, and a closing step. Finishing or skipping sets the store's flag;
// the root view then fades the flow out. The arrow keys walk the steps as Back and the primary
// button do; Tab reaches every button, and Space or Return presses it.
FocusScope {
    id: view

    required property AppState appState
    readonly property OnboardingViewModel flow: flowModel

    Accessible.role: Accessible.Pane
    Keys.onRightPressed: flowModel.advance()
    Keys.onLeftPressed: flowModel.back()

    OnboardingViewModel {
        id: flowModel
        appState: view.appState
    }

    TkCanvas {
        anchors.fill: parent
        background: flowModel.background
    }

    RadialGlow {
        width: 640 + 4 * 60
        height: width
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -80
        color: Qt.alpha(Theme.accent, 0.2)
        radius: 320
        blurRadius: 60
    }

    ColumnLayout {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(680, parent.width)
        height: parent.height
        spacing: 0

        // The step between two equal flexible spaces: centred in what the footer leaves.
        Item {
            objectName: "onboardingStage"
            Layout.fillWidth: true
            Layout.fillHeight: true

            Repeater {
                model: flowModel.steps
                OnboardingStep {}
            }
        }

        OnboardingFooter {
            Layout.fillWidth: true
            Layout.leftMargin: 48
            Layout.rightMargin: 48
            Layout.bottomMargin: 36
            flow: flowModel
        }
    }

    OnboardingSkipButton {
        anchors { top: parent.top; right: parent.right; topMargin: 24; rightMargin: 28 }
        flow: flowModel
    }
}

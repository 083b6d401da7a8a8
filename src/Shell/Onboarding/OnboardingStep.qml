import QtQuick
import Brimlet
import Brimlet.Kit

// One step of the flow, a delegate of the flow's steps: its scaffold with the step's hero and
// extra view. A change of step slides the new one in from the side it lies on and the old one
// out to the other, each with a fade.
Item {
    id: step

    required property int index
    required property string eyebrow
    required property string title
    required property string copy
    required property string symbol
    required property int symbolEdge
    required property bool symbolBold
    required property string extra
    required property OnboardingViewModel flow

    readonly property bool shown: index === flow.step

    objectName: "onboardingStep" + index
    width: parent ? parent.width : 0
    height: scaffold.implicitHeight
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    opacity: shown ? 1 : 0
    visible: opacity > 0
    transform: Translate { id: slide }

    onShownChanged: {
        const edge = flow.forward ? width : -width
        slideIn.from = shown ? edge : 0
        slideIn.to = shown ? 0 : -edge
        slideIn.restart()
    }
    NumberAnimation { id: slideIn; target: slide; property: "x"; duration: 480; easing.type: Easing.OutCubic }
    Behavior on opacity { NumberAnimation { duration: 480; easing.type: Easing.OutCubic } }

    // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
    // qmllint disable unqualified
    Component {
        id: welcomeMark
        OnboardingWelcomeMark {}
    }
    Component {
        id: heroDisc
        OnboardingHeroDisc {
            symbol: step.symbol
            symbolEdge: step.symbolEdge
            symbolWeight: step.symbolBold ? Font.Bold : Font.Normal
        }
    }
    Component {
        id: featureList
        OnboardingFeatureList { flow: step.flow }
    }
    Component {
        id: permissionPanel
        OnboardingPermissionPanel { flow: step.flow }
    }
    // qmllint enable unqualified

    OnboardingStepScaffold {
        id: scaffold
        width: parent.width
        hero: step.symbol === "" ? welcomeMark : heroDisc
        eyebrow: step.eyebrow
        title: step.title
        copy: step.copy
        extra: step.extra === "features" ? featureList : step.extra === "permission" ? permissionPanel : null
    }
}

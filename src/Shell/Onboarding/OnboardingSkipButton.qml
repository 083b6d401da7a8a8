import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// "Skip", in the top trailing corner on every step but the last: finishes the flow at once.
KitControl {
    id: skip

    required property OnboardingViewModel flow

    objectName: "skipButton"
    implicitWidth: label.implicitWidth + 28
    implicitHeight: label.implicitHeight + 14
    opacity: flow.showsSkip ? 1 : 0
    visible: opacity > 0
    enabled: flow.showsSkip
    Accessible.name: label.text
    Accessible.description: tip.text
    onTriggered: flow.finish()
    Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

    OnboardingFocusRing { target: skip; radius: height / 2 + 3 }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: skip.hovered ? Theme.hover : "transparent"
        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.OutCubic } }
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: L10n.tr("Skip", skip.flow.language)
        textFormat: Text.PlainText
        color: skip.hovered ? Theme.ink : Theme.ink3
        font { family: Theme.roundedFontFamily; pixelSize: 14; weight: Font.DemiBold }
        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.OutCubic } }
    }
    ToolTip {
        id: tip
        visible: skip.hovered
        delay: 500
        text: L10n.tr("Skip onboarding", skip.flow.language)
    }
}

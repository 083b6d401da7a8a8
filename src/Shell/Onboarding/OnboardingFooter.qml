import QtQuick
import QtQuick.Layouts
import Brimlet
import Brimlet.Kit

// The row under the steps: Back in a slot that keeps its width on the first step, so nothing
// else moves; the step dots; the primary button.
RowLayout {
    id: footer

    required property OnboardingViewModel flow

    spacing: 16

    Item {
        id: backSlot
        Layout.preferredWidth: 128
        Layout.preferredHeight: back.implicitHeight

        ZestButton {
            id: back
            objectName: "backButton"
            label: L10n.tr("Back", footer.flow.language)
            symbol: "chevron.left"
            size: "medium"
            variant: "secondary"
            x: footer.flow.showsBack ? 0 : -24
            opacity: footer.flow.showsBack ? 1 : 0
            visible: opacity > 0
            enabled: footer.flow.showsBack
            onAction: footer.flow.back()
            Behavior on x { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
            OnboardingFocusRing { target: back; radius: 8 }
        }
    }

    Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }

    OnboardingStepDots {
        flow: footer.flow
    }

    Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }

    ZestButton {
        id: primary
        objectName: "primaryButton"
        label: footer.flow.primaryLabel
        symbol: footer.flow.primarySymbol
        size: "medium"
        variant: "primary"
        focus: true
        onAction: footer.flow.advance()
        OnboardingFocusRing { target: primary; radius: 8 }
    }
}

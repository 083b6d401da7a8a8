import QtQuick
import Brimlet.Kit

// A capsule label in one of six tones: neutral, teal, blue, amber, green, rose. The teal tone
// uses the accent colours, so it follows a custom accent.
Rectangle {
    id: root

    property string tone: "neutral"
    property string text: ""

    readonly property var colours: ({
        neutral: [Theme.surface2, Theme.ink2], teal: [Theme.accentSoft, Theme.accent],
        blue: [Theme.blueSoft, Theme.blue], amber: [Theme.amberSoft, Theme.amber],
        green: [Theme.greenSoft, Theme.green], rose: [Theme.roseSoft, Theme.rose]
    })[tone] ?? [Theme.surface2, Theme.ink2]

    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 4
    radius: height / 2
    color: colours[0]
    border { width: tone === "neutral" ? 1 : 0; color: Theme.hairline }

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        color: root.colours[1]
        font { family: Theme.fontFamily; pixelSize: 12; weight: Font.DemiBold }
    }
}

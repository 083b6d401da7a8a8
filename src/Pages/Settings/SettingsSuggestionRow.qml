import QtQuick
import Brimlet
import Brimlet.Kit

// The provider's suggested models as pills that wrap onto further lines; a tap chooses and saves
// one. The pill equal to the model field's text is marked.
Item {
    id: row

    required property AISettingsModel ai

    width: parent ? parent.width : 0
    implicitHeight: pills.implicitHeight + 20

    Item {
        x: 20
        y: 10 + 2
        width: 20
        height: 16
        SymbolImage {
            anchors.centerIn: parent
            symbol: "sparkles"
            edge: 12
            color: Qt.alpha(Theme.ink3, 0.7)
        }
    }
    Flow {
        id: pills
        x: 54
        y: 10
        width: row.width - x - 20
        spacing: 6

        Repeater {
            model: row.ai.suggestions
            // qmllint disable unqualified
            // (A delegate may reach ids of its file; Qt 6.4's qmllint cannot follow it there.)
            delegate: KitControl {
                id: pill
                required property string display
                readonly property bool marked: display === row.ai.draftModel
                objectName: "suggestion:" + display
                implicitWidth: label.implicitWidth + 16
                implicitHeight: label.implicitHeight + 6
                Accessible.name: display
                onTriggered: row.ai.chooseSuggestion(pill.display)

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: pill.marked ? Theme.accent : Qt.alpha(Theme.surface, 0.55)
                    border { width: pill.marked ? 0 : 1; color: Theme.hairline }
                    gradient: pill.marked ? markedFill : null
                }
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: pill.display
                    textFormat: Text.PlainText
                    font { family: Theme.monoFontFamily; pixelSize: 11; weight: Font.DemiBold }
                    color: pill.marked ? Theme.onAccent : Theme.ink2
                }
            }
            // qmllint enable unqualified
        }
    }
    Gradient {
        id: markedFill
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: Theme.accentStrong }
        GradientStop { position: 0.5; color: Theme.accent }
        GradientStop { position: 1; color: Theme.accentPressed }
    }
}

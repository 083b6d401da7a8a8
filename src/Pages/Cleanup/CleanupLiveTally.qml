import QtQuick
import Brimlet
import Brimlet.Kit

// "Found so far": one row per engine section reported by the running scan, in the order the
// engine first reported it. A section that grows keeps its row and counts its size up.
Column {
    id: tally

    required property CleanupPageModel model

    width: 330
    spacing: 8

    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: L10n.tr("Found so far", tally.model.language)
        font { family: Theme.fontFamily; pixelSize: 11; weight: Font.DemiBold; letterSpacing: 1; capitalization: Font.AllUppercase }
        color: Theme.ink3
    }

    Column {
        width: parent.width
        spacing: 7

        move: Transition { NumberAnimation { properties: "y"; duration: 380; easing.type: Easing.OutCubic } }

        Repeater {
            model: tally.model.tally

            Item {
                id: row

                required property string label
                required property string symbol
                required property real bytes
                required property CleanupPageModel cleanup
                property real shownBytes: 0

                width: parent.width
                height: Math.max(labelText.implicitHeight, sizeText.implicitHeight)
                opacity: 0
                Component.onCompleted: { shownBytes = bytes; appear.start() }
                onBytesChanged: shownBytes = bytes
                Behavior on shownBytes { NumberAnimation { duration: 380; easing.type: Easing.OutCubic } }

                ParallelAnimation {
                    id: appear
                    NumberAnimation { target: row; property: "opacity"; from: 0; to: 1; duration: 380; easing.type: Easing.OutCubic }
                    NumberAnimation { target: shift; property: "y"; from: 14; to: 0; duration: 380; easing.type: Easing.OutBack; easing.overshoot: 0.6 }
                }
                transform: Translate { id: shift }

                SymbolImage {
                    id: glyph
                    width: 16
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: row.symbol
                    edge: 12
                    weight: Font.DemiBold
                    color: Theme.accent
                }
                Text {
                    id: labelText
                    anchors { left: glyph.right; leftMargin: 9; right: sizeText.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
                    text: row.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font { family: Theme.fontFamily; pixelSize: 12 }
                    color: Theme.ink2
                }
                Text {
                    id: sizeText
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    text: row.cleanup.sizeText(row.shownBytes)
                    textFormat: Text.PlainText
                    font { family: Theme.fontFamily; pixelSize: 12; weight: Font.DemiBold }
                    color: Theme.ink
                }
            }
        }
    }
}

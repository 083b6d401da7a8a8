import QtQuick
import Brimlet
import Brimlet.Kit

// "Found so far": one row per engine section reported by the running scan, in the order the
// engine first reported it. A section that grows keeps its row and counts its size up. Given less
// height than it asks for, the heading stays and the rows scroll, the newest kept in sight.
Item {
    id: tally

    required property CleanupPageModel model
    readonly property real spacing: 8

    width: 330
    implicitHeight: heading.implicitHeight + spacing + rows.implicitHeight

    Text {
        id: heading
        objectName: "tallyHeading"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: L10n.tr("Found so far", tally.model.language)
        font { family: Theme.fontFamily; pixelSize: 11; weight: Font.DemiBold; letterSpacing: 1; capitalization: Font.AllUppercase }
        color: Theme.ink3
    }

    Flickable {
        id: scroller
        objectName: "tallyRows"
        y: heading.height + tally.spacing
        width: parent.width
        height: Math.max(0, tally.height - y)
        contentHeight: rows.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: contentHeight > height
        onContentHeightChanged: contentY = Math.max(0, contentHeight - height)
        onHeightChanged: contentY = Math.max(0, contentHeight - height)

        Column {
            id: rows
            width: scroller.width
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
}

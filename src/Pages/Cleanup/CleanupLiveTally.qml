import QtQuick
import Brimlet
import Brimlet.Kit

// "Found so far": one row per engine section reported by the running scan, in the order the
// engine first reported it. A section that grows keeps its row and counts its size up.
Column {
    id: tally

    // The page hands down its own; alone, a model without a store draws the empty state.
    property CleanupPageModel model: CleanupPageModel {}

    width: 330
    spacing: 8

    // Rows are kept by section id so a growing section updates in place instead of being rebuilt.
    function sync() {
        const rows = tally.model.tally
        for (let i = sections.count - 1; i >= 0; --i) {
            if (!rows.some(row => row.id === sections.get(i).sectionId))
                sections.remove(i)
        }
        rows.forEach((row, index) => {
            let at = -1
            for (let i = 0; i < sections.count; ++i)
                if (sections.get(i).sectionId === row.id) at = i
            const entry = { sectionId: row.id, label: row.label, icon: row.icon, bytes: row.bytes }
            if (at < 0)
                sections.insert(Math.min(index, sections.count), entry)
            else
                sections.set(at, entry)
        })
    }

    Component.onCompleted: sync()
    Connections {
        target: tally.model
        function onChanged() { tally.sync() }
    }

    ListModel { id: sections }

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
            model: sections

            Item {
                id: row

                required property string label
                required property string icon
                required property real bytes
                property real shownBytes: 0

                width: parent.width
                height: Math.max(labelText.implicitHeight, sizeText.implicitHeight)
                opacity: 0
                Component.onCompleted: { shownBytes = bytes; appear.start() }
                Behavior on shownBytes { NumberAnimation { duration: 380; easing.type: Easing.OutCubic } }

                ParallelAnimation {
                    id: appear
                    NumberAnimation { target: row; property: "opacity"; from: 0; to: 1; duration: 380; easing.type: Easing.OutCubic }
                    NumberAnimation { target: shift; property: "y"; from: 14; to: 0; duration: 380; easing.type: Easing.OutBack; easing.overshoot: 0.6 }
                }
                transform: Translate { id: shift }

                TkIconView {
                    id: glyph
                    width: 16
                    anchors.verticalCenter: parent.verticalCenter
                    icon: row.icon
                    size: 12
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
                    text: tally.model.sizeText(row.shownBytes)
                    textFormat: Text.PlainText
                    font { family: Theme.fontFamily; pixelSize: 12; weight: Font.DemiBold }
                    color: Theme.ink
                }
            }
        }
    }
}

import QtQuick
import Brimlet
import Brimlet.Kit

// Shown under the landing when the last scan found nothing to remove.
Row {
    id: note

    required property CleanupPageModel model

    spacing: 8

    SymbolImage {
        anchors.verticalCenter: parent.verticalCenter
        symbol: "checkmark"
        edge: 13
        weight: Font.DemiBold
        color: Theme.green
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: L10n.tr("Nothing left to clean — the engine found no removable files.", note.model.language)
        font { family: Theme.fontFamily; pixelSize: 12 }
        color: Theme.ink3
    }
}

import QtQuick
import Brimlet.Kit

// A card of rows stacked without spacing on the translucent card surface.
Item {
    id: card

    default property alias rows: column.data

    implicitHeight: column.implicitHeight

    GlassSurface {
        anchors.fill: parent
        cornerRadius: 14
    }
    Column {
        id: column
        width: card.width
    }
}

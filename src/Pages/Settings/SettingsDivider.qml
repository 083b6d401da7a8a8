import QtQuick
import Brimlet.Kit

// The divider between two rows of a card, starting where the rows' texts start.
Item {
    width: parent ? parent.width : 0
    height: 1

    SDivider {
        x: 54
        width: parent.width - x
    }
}

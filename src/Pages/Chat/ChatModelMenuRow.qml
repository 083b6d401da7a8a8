import QtQuick
import Brimlet
import Brimlet.Kit

// One model of the model menu, checked while it is the one the next turn uses.
SMenuItem {
    id: row

    required property ChatPageModel chat
    required property string modelId
    required property bool current

    text: modelId
    symbol: current ? "checkmark" : ""
    onTriggered: row.chat.selectModel(row.modelId)
}

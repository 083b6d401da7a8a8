import QtQuick
import Brimlet
import Brimlet.Kit

// One ready provider of the model menu; choosing it switches the provider.
SMenuItem {
    id: row

    required property ChatPageModel chat
    required property string providerId
    required property string name

    text: name
    onTriggered: row.chat.selectProvider(row.providerId)
}

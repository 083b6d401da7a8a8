import QtQuick
import Brimlet.Kit

// An amber note under the transcript: the failed turn's error, or the hint that the model used
// no tools. It has no button; the conversation clears it.
Rectangle {
    id: banner

    required property string symbol
    property string title: ""
    required property string message
    property real fill: 0.08
    property real edge: 0.35

    implicitHeight: content.implicitHeight + 24
    radius: 12
    color: Qt.alpha(Theme.amber, fill)
    border { width: 1; color: Qt.alpha(Theme.amber, edge) }

    Row {
        id: content
        x: 12; y: 12
        width: parent.width - 24
        spacing: 10

        SymbolImage {
            y: 1
            symbol: banner.symbol
            edge: 13
            weight: Font.DemiBold
            color: Theme.amber
        }
        Column {
            width: parent.width - 23
            spacing: 3
            Text {
                font.family: Theme.fontFamily
                width: parent.width
                visible: banner.title.length > 0
                text: banner.title
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: Theme.ink
                wrapMode: Text.Wrap
            }
            Text {
                font.family: Theme.fontFamily
                objectName: "bannerMessage"
                width: parent.width
                text: banner.message
                textFormat: Text.PlainText
                font.pixelSize: banner.title.length > 0 ? 11.5 : 12.5
                color: Theme.ink2
                wrapMode: Text.Wrap
            }
        }
    }
}

import QtQuick
import Brimlet
import Brimlet.Kit

// One path of a proposal's card: its name, then its folder, dimmed; a click shows it in the file
// manager.
Item {
    id: row

    required property ChatPageModel chat
    required property string path
    required property string name
    required property string folder

    width: parent ? parent.width : 0
    implicitHeight: nameText.implicitHeight + 2

    Row {
        width: parent.width
        spacing: 6
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "arrow.up.forward"; edge: 8; weight: Font.Bold
            color: Theme.ink3
        }
        Text {
            id: nameText
            width: Math.min(implicitWidth, parent.width * 0.5)
            text: row.name
            textFormat: Text.PlainText
            font { family: Theme.monoFontFamily; pixelSize: 11 }
            color: Theme.ink2
            elide: Text.ElideMiddle
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, parent.width - nameText.width - 30)
            text: row.folder
            textFormat: Text.PlainText
            font { family: Theme.monoFontFamily; pixelSize: 10 }
            color: Qt.alpha(Theme.ink3, 0.7)
            elide: Text.ElideLeft
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: row.chat.reveal(row.path)
    }
}

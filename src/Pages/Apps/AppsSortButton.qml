import QtQuick
import Brimlet
import Brimlet.Kit

// The sort key as a capsule button: "Size" or "Last used"; a click flips it.
Rectangle {
    id: button

    required property AppsPageModel model

    implicitWidth: content.implicitWidth + 28
    implicitHeight: 36
    radius: height / 2
    color: Theme.surface2

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            symbol: button.model.sortBySize ? "arrow.up" : "gauge"
            edge: 13
            weight: Font.Medium
            color: Theme.ink2
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.model.sortBySize ? L10n.tr("Size", button.model.language) : L10n.tr("Last used", button.model.language)
            font { family: Theme.fontFamily; pixelSize: 13; weight: Font.Medium }
            color: Theme.ink2
        }
    }
    MouseArea {
        objectName: "appsSortButton"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.model.toggleSort()
    }
}

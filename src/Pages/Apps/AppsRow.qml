import QtQuick
import Brimlet
import Brimlet.Kit

// One application as a row: icon, name over developer and version, a badge when it has an update
// or runs, its size over its last use, and a chevron. The badge column keeps its width when empty
// so the sizes line up.
Item {
    id: row

    required property string appId
    required property string name
    required property string path
    required property string tone
    required property string sizeText
    required property string usedText
    required property string subtitle
    required property string badge
    required property string badgeText
    required property string accessibleName
    required property bool divided
    required property AppsPageModel apps

    readonly property bool selected: row.apps.selectedId === row.appId

    implicitHeight: 40 + 24
    Accessible.role: Accessible.Button
    Accessible.name: row.accessibleName

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: row.selected ? Theme.surface2 : "transparent"
    }

    AppIconView {
        id: icon
        anchors { left: parent.left; leftMargin: 22; verticalCenter: parent.verticalCenter }
        path: row.path
        name: row.name
        tone: row.tone
        edge: 40
    }
    Column {
        anchors { left: icon.right; leftMargin: 14; right: badgeColumn.left; rightMargin: 14; verticalCenter: parent.verticalCenter }
        spacing: 2
        Text {
            width: parent.width
            text: row.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font { family: Theme.fontFamily; pixelSize: 14; weight: Font.DemiBold }
            color: Theme.ink
        }
        Text {
            width: parent.width
            text: row.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font { family: Theme.fontFamily; pixelSize: 12 }
            color: Theme.ink3
        }
    }
    Item {
        id: badgeColumn
        anchors { right: sizes.left; rightMargin: 14; verticalCenter: parent.verticalCenter }
        width: 80
        height: parent.height
        SBadge {
            objectName: "rowBadge"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            visible: row.badge !== ""
            tone: row.badge === "update" ? "amber" : "teal"
            text: row.badgeText
        }
    }
    Column {
        id: sizes
        anchors { right: chevron.left; rightMargin: 14; verticalCenter: parent.verticalCenter }
        width: 130
        spacing: 2
        Text {
            anchors.right: parent.right
            text: row.sizeText
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
            color: Theme.ink
        }
        Text {
            anchors.right: parent.right
            text: row.usedText
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 11 }
            color: Theme.ink3
        }
    }
    SymbolImage {
        id: chevron
        anchors { right: parent.right; rightMargin: 22; verticalCenter: parent.verticalCenter }
        width: 14
        height: 14
        symbol: "chevron.right"
        edge: 13
        weight: Font.Medium
        color: row.selected ? Theme.accent : Theme.ink3
    }
    SDivider {
        objectName: "rowDivider"
        visible: row.divided
        anchors { left: parent.left; leftMargin: 66; right: parent.right; bottom: parent.bottom }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: (mouse) => {
            if (mouse.button === Qt.RightButton)
                menu.popup()
            else
                row.apps.select(row.appId)
        }
    }

    AppsItemMenu {
        id: menu
        appId: row.appId
        apps: row.apps
    }
}

import QtQuick
import Brimlet
import Brimlet.Kit

// One file in the list: checkbox, glyph, name over folder, kind and date, the status slot (a
// spinner while its move runs, the AI model tag, or the reveal and trash buttons under the
// pointer) and the size in whole units. Clicks and the menu work as on a tile.
Item {
    id: row

    required property LargeFilesPageModel largeFiles
    required property string fileId
    required property string name
    required property string sizeWholeText
    required property string folderText
    required property string detailText
    required property string symbol
    required property string extensionText
    required property bool accentTint
    required property bool aiModel
    required property bool selected
    required property bool last
    required property string accessibleName
    required property string accessibleValue

    readonly property bool hovered: largeFiles.hoveredId === fileId
    readonly property bool pending: largeFiles.pendingId === fileId

    implicitHeight: Math.max(32, texts.implicitHeight) + 24
    Accessible.role: Accessible.ListItem
    Accessible.name: accessibleName
    Accessible.description: accessibleValue
    Accessible.selectable: true
    Accessible.selected: selected

    Rectangle {
        anchors.fill: parent
        color: row.selected ? Theme.accentSoft : row.hovered ? Theme.hover : "transparent"
        Behavior on color { ColorAnimation { duration: 120; easing.type: Easing.OutCubic } }
    }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onEntered: row.largeFiles.hover(row.fileId)
        onExited: row.largeFiles.unhover(row.fileId)
        onClicked: (mouse) => {
            if (mouse.button === Qt.RightButton)
                row.largeFiles.openMenu(row.fileId)
            else
                row.largeFiles.click(row.fileId, mouse.modifiers)
        }
    }

    SCheckbox {
        id: box
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        checked: row.selected
        opacity: row.hovered || row.selected || row.largeFiles.hasSelection ? 1 : 0
        enabled: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
        onAction: row.largeFiles.toggle(row.fileId)
    }
    LargeFileGlyph {
        id: glyph
        anchors { left: box.right; leftMargin: 14; verticalCenter: parent.verticalCenter }
        width: 32
        height: 32
        symbol: row.symbol
        extensionText: row.extensionText
        accentTint: row.accentTint
    }
    Column {
        id: texts
        anchors { left: glyph.right; leftMargin: 14; right: status.left; rightMargin: status.width > 0 ? 14 : 0
                  verticalCenter: parent.verticalCenter }
        spacing: 2

        Text {
            width: parent.width
            text: row.name
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            maximumLineCount: 1
            font { family: Theme.fontFamily; pixelSize: 14; weight: Font.Medium }
            color: Theme.ink
        }
        Row {
            width: parent.width
            spacing: 6
            Text {
                width: Math.min(implicitWidth, parent.width - dot.width - detail.width - 12)
                text: row.folderText
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                maximumLineCount: 1
                font { family: Theme.fontFamily; pixelSize: 12 }
                color: Theme.ink3
            }
            Text {
                id: dot
                text: "·"
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 12 }
                color: Qt.alpha(Theme.ink3, Theme.ink3.a * 0.6)
            }
            Text {
                id: detail
                text: row.detailText
                textFormat: Text.PlainText
                maximumLineCount: 1
                font { family: Theme.fontFamily; pixelSize: 12 }
                color: Theme.ink3
            }
        }
    }

    // The status slot: first match of pending, AI model, hovered; empty it takes no space.
    Row {
        id: status
        anchors { right: size.left; rightMargin: width > 0 ? 14 : 0; verticalCenter: parent.verticalCenter }
        spacing: 14

        SSpinner {
            anchors.verticalCenter: parent.verticalCenter
            visible: row.pending
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: !row.pending && row.aiModel
            leftPadding: 8
            rightPadding: 8
            topPadding: 3
            bottomPadding: 3
            text: L10n.tr("AI model", row.largeFiles.language)
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 11; weight: Font.DemiBold }
            color: Theme.accent
            Rectangle {
                z: -1
                anchors.fill: parent
                radius: height / 2
                color: Theme.accentSoft
            }
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            visible: !row.pending && row.hovered
            spacing: 6
            LargeFilesIconButton {
                symbol: "eye"
                tint: Theme.ink
                forTile: false
                onAction: row.largeFiles.reveal(row.fileId)
            }
            LargeFilesIconButton {
                visible: !row.aiModel
                symbol: "trash"
                tint: Theme.rose
                forTile: false
                onAction: row.largeFiles.ask(row.largeFiles.requestFile(row.fileId))
            }
        }
    }
    Text {
        id: size
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        width: 76
        horizontalAlignment: Text.AlignRight
        text: row.sizeWholeText
        textFormat: Text.PlainText
        font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
        color: Theme.ink
    }
    SDivider {
        visible: !row.last
        anchors { left: parent.left; leftMargin: 68; right: parent.right; bottom: parent.bottom }
    }
}

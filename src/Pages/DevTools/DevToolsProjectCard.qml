import QtQuick
import Brimlet
import Brimlet.Kit

// A project card: the header shows the project; clicking it opens the card to one row per
// regenerable folder. Its checkbox selects or deselects all of them without opening the card.
Item {
    id: card

    required property DevToolsPageModel devTools
    required property string projectId
    required property string name
    required property string displayPath
    required property string path
    required property string glyph
    required property string stackLabel
    required property string sizeText
    required property bool checked
    required property real checkOpacity
    required property bool expanded
    required property var folders

    implicitHeight: header.height + (expanded ? rest.implicitHeight : 0)
    clip: true
    Behavior on implicitHeight { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

    GamePanel {
        anchors.fill: parent
        cornerRadius: 14
        glow: true
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: menu.popup()
    }

    KitControl {
        id: header
        objectName: "devToolsCardHeader"
        width: parent.width
        height: 56
        Accessible.name: card.name
        onTriggered: card.devTools.toggleExpanded(card.projectId)

        Rectangle {
            id: badge
            anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
            width: 32
            height: 32
            radius: 8
            color: Qt.alpha(Theme.accent, 0.14)
            SymbolImage {
                anchors.centerIn: parent
                symbol: card.glyph
                edge: 14
                weight: Font.DemiBold
                color: Theme.accent
            }
        }
        Column {
            anchors { left: badge.right; leftMargin: 12; right: size.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 1

            Row {
                width: parent.width
                spacing: 6
                Text {
                    id: title
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - tag.width - parent.spacing)
                    text: card.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font { family: Theme.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                    color: Theme.ink
                }
                Rectangle {
                    id: tag
                    anchors.verticalCenter: parent.verticalCenter
                    width: tagText.implicitWidth + 12
                    height: tagText.implicitHeight + 4
                    radius: height / 2
                    color: Theme.hover
                    Text {
                        id: tagText
                        anchors.centerIn: parent
                        text: card.stackLabel.toUpperCase()
                        textFormat: Text.PlainText
                        font { family: Theme.fontFamily; pixelSize: 10; weight: Font.DemiBold; letterSpacing: 0.4 }
                        color: Theme.ink3
                    }
                }
            }
            Text {
                width: parent.width
                text: card.displayPath
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                maximumLineCount: 1
                font { family: Theme.fontFamily; pixelSize: 11 }
                color: Theme.ink3
            }
        }
        Text {
            id: size
            anchors { right: chevron.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            text: card.sizeText
            textFormat: Text.PlainText
            font { family: Theme.roundedFontFamily; pixelSize: 14; weight: Font.Bold }
            color: Theme.ink
        }
        SymbolImage {
            id: chevron
            objectName: "devToolsChevron"
            anchors { right: box.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            symbol: "chevron.down"
            edge: 11
            weight: Font.DemiBold
            color: Theme.ink3
            rotation: card.expanded ? 0 : -90
            Behavior on rotation { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        }
        SCheckbox {
            id: box
            anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
            checked: card.checked
            opacity: card.checkOpacity
            onAction: card.devTools.toggleAll(card.projectId)
        }
    }

    Column {
        id: rest
        objectName: "devToolsCardFolders"
        anchors { top: header.bottom; left: parent.left; right: parent.right }
        visible: opacity > 0
        opacity: card.expanded ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.hairline
        }
        Repeater {
            model: card.expanded ? card.folders : null
            DevToolsFolderRow {
                // A delegate or component here reaches ids of this file, which Qt 6.4's qmllint cannot follow.
                // qmllint disable unqualified
                width: rest.width
                // qmllint enable unqualified
            }
        }
    }

    DevToolsProjectMenu {
        id: menu
        devTools: card.devTools
        projectId: card.projectId
        path: card.path
        sizeText: card.sizeText
    }
}

import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// One child of the level: name, size and a bar against the largest child. A click enters a
// folder or selects a file; nothing is ever opened. The info button and the context menu show it
// in the file manager.
Item {
    id: row

    required property AnalyzePageModel analyze
    required property string path
    required property string name
    required property bool isDirectory
    required property string sizeText
    required property double fraction
    required property bool selected
    required property bool hovered
    required property bool divider
    // Made at the first right click: a menu in every row would be most of the cost of a row, and
    // a big folder makes rows all the time while it scrolls.
    property AnalyzeRowMenu menu: null

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitWidth: 300
    implicitHeight: 8 + firstLine.height + 6 + 2 + 8 + (divider ? 1 : 0)
    Accessible.role: Accessible.Button
    Accessible.name: row.name + ", " + row.sizeText
    Accessible.onPressAction: row.analyze.select(row.path)

    Rectangle {
        objectName: "analyzeRowBand"
        width: parent.width
        height: parent.height - (row.divider ? 1 : 0)
        color: row.selected ? Theme.hover
             : row.hovered ? Qt.rgba(Theme.hover.r, Theme.hover.g, Theme.hover.b, Theme.hover.a * 0.5) : "transparent"
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: Qt.PointingHandCursor
        onEntered: row.analyze.hoverEnter(row.path)
        onExited: row.analyze.hoverLeave(row.path)
        onClicked: (mouse) => {
            if (mouse.button === Qt.RightButton)
                row.openMenu()
            else
                row.analyze.select(row.path)
        }
    }

    Item {
        id: firstLine
        anchors { left: parent.left; leftMargin: 10; right: parent.right; rightMargin: 10; top: parent.top; topMargin: 8 }
        height: 22

        Item {
            id: revealButton
            objectName: "analyzeReveal"
            width: 22
            height: 22
            SymbolImage {
                anchors.centerIn: parent
                width: 12
                height: 12
                symbol: "info.circle"
                edge: 12
                weight: Font.DemiBold
                color: Theme.ink3
            }
            MouseArea {
                id: revealArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: row.analyze.reveal(row.path)
            }
            ToolTip.visible: revealArea.containsMouse
            ToolTip.delay: 600
            ToolTip.text: L10n.tr("Show in File Manager", row.analyze.language)
        }
        SymbolImage {
            id: kindIcon
            anchors { left: revealButton.right; leftMargin: 10; verticalCenter: parent.verticalCenter }
            width: 13
            height: 13
            symbol: row.isDirectory ? "folder" : "doc.text"
            edge: 13
            weight: Font.DemiBold
            color: row.isDirectory ? Theme.accent : Theme.ink2
        }
        Text {
            anchors { left: kindIcon.right; leftMargin: 10; right: sizeLabel.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
            text: row.name
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            maximumLineCount: 1
            font { family: Theme.fontFamily; pixelSize: 13; weight: Font.Medium }
            color: Theme.ink
        }
        Text {
            id: sizeLabel
            anchors { right: chevron.visible ? chevron.left : parent.right; rightMargin: chevron.visible ? 10 : 0; verticalCenter: parent.verticalCenter }
            text: row.sizeText
            textFormat: Text.PlainText
            font { family: Theme.roundedFontFamily; pixelSize: 12; weight: Font.DemiBold }
            color: Theme.ink2
        }
        SymbolImage {
            id: chevron
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            visible: row.isDirectory
            width: 10
            height: 10
            symbol: "chevron.right"
            edge: 10
            weight: Font.DemiBold
            color: Theme.ink3
        }
    }

    Item {
        objectName: "analyzeBar"
        anchors { left: parent.left; leftMargin: 44; right: parent.right; rightMargin: 10; top: firstLine.bottom; topMargin: 6 }
        height: 2
        Rectangle {
            anchors.fill: parent
            radius: 1
            color: Theme.hover
        }
        Rectangle {
            width: parent.width * row.fraction
            height: parent.height
            radius: 1
            color: Qt.alpha(Theme.accent, 0.7)
        }
    }

    SDivider {
        visible: row.divider
        anchors { left: parent.left; leftMargin: 44; right: parent.right; bottom: parent.bottom }
    }

    function openMenu() {
        if (!row.menu)
            row.menu = menuComponent.createObject(row, { analyze: row.analyze, path: row.path, isDirectory: row.isDirectory })
        row.menu.popup()
    }

    Component {
        id: menuComponent
        AnalyzeRowMenu {}
    }
}

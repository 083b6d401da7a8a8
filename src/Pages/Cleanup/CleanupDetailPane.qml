import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// The focused category as a card (header, blurb, notice, item rows), or the no-matches state when
// the filter leaves no category.
Item {
    id: pane

    required property CleanupPageModel model
    readonly property var focused: model.focused
    readonly property bool empty: focused.id === undefined

    Column {
        objectName: "cleanupNoMatches"
        anchors.centerIn: parent
        visible: pane.empty
        spacing: 10

        SymbolImage {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: "magnifyingglass"
            edge: 22
            weight: Font.DemiBold
            color: Theme.ink3
        }
        Text {
            text: L10n.tr("Nothing matches your filter", pane.model.language)
            font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
            color: Theme.ink
        }
    }

    Rectangle {
        id: card
        anchors.fill: parent
        visible: !pane.empty
        radius: 16
        color: Theme.surface
        border { width: 1; color: Theme.hairline }
        clip: true

        Column {
            id: detailHeader
            anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 16; rightMargin: 16; topMargin: 14 }
            spacing: 8

            Item {
                width: parent.width
                height: Math.max(title.implicitHeight, selectAll.implicitHeight)

                Text {
                    id: title
                    anchors { left: parent.left; right: selectAll.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    text: pane.focused.label ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font { family: Theme.fontFamily; pixelSize: 15; weight: Font.DemiBold }
                    color: Theme.ink
                }
                Text {
                    id: selectAll
                    objectName: "cleanupSelectAll"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    text: pane.focused.selectAllLabel ?? ""
                    font { family: Theme.fontFamily; pixelSize: 12; weight: Font.DemiBold }
                    color: selectAllArea.pressed ? Theme.accentPressed : Theme.accent
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    Accessible.onPressAction: pane.model.toggleCategory(pane.focused.id)

                    MouseArea {
                        id: selectAllArea
                        anchors { fill: parent; margins: -4 }
                        cursorShape: Qt.PointingHandCursor
                        onClicked: pane.model.toggleCategory(pane.focused.id)
                    }
                }
            }
            Text {
                width: parent.width
                text: pane.focused.blurb ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font { family: Theme.fontFamily; pixelSize: 12 }
                color: Theme.ink3
            }
            Row {
                visible: pane.focused.startsUnticked === true
                spacing: 6

                SymbolImage {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "eye"
                    edge: 11
                    weight: Font.DemiBold
                    color: Theme.amber
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.tr("Safe to remove, but slow to get back — these start unticked on purpose.", pane.model.language)
                    font { family: Theme.fontFamily; pixelSize: 11 }
                    color: Theme.amber
                }
            }
        }

        SDivider {
            id: divider
            anchors { left: parent.left; right: parent.right; top: detailHeader.bottom; topMargin: 12 }
        }

        ListView {
            objectName: "cleanupItems"
            anchors { left: parent.left; right: parent.right; top: divider.bottom; bottom: parent.bottom }
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: pane.model.items
            footer: Item { height: 8 }
            ScrollIndicator.vertical: ScrollIndicator {}

            delegate: CleanupItemRow {
                width: ListView.view.width
            }
        }
    }
}

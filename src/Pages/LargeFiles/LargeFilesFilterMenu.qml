import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// A filter pill that opens its menu: one row per entry of the model's list for `menu`, a check
// mark on each row in force; the type menu leads with "All types" and a divider. The pill is highlighted while
// `active`. The type and sort pills have a fixed height and a chevron; the age pill has neither.
KitControl {
    id: pill

    required property LargeFilesPageModel model
    // "kind", "age" or "sort": which of the model's menus this is.
    required property string menu
    required property string symbol
    required property string text
    property bool active: false
    property bool chevron: false
    // The leading "All types" row; none while empty.
    property string allLabel: ""
    property bool allChecked: false
    signal allChosen()

    readonly property color foreground: active ? Theme.accent : Theme.ink2

    implicitWidth: content.implicitWidth + 2 * (chevron ? 14 : 12)
    implicitHeight: chevron ? 36 : content.implicitHeight + 14
    Accessible.name: text
    onTriggered: popupMenu.popup(pill, 0, pill.height + 4)

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: pill.active ? Theme.accentSoft : Theme.surface2
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            symbol: pill.symbol
            edge: 12
            weight: Font.Medium
            color: pill.foreground
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: pill.text
            textFormat: Text.PlainText
            maximumLineCount: 1
            font { family: Theme.fontFamily; pixelSize: 13; weight: Font.Medium }
            color: pill.foreground
        }
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            visible: pill.chevron
            symbol: "chevron.right"
            edge: 10
            weight: Font.Medium
            rotation: 90
            color: pill.foreground
            opacity: 0.6
        }
    }

    SMenu {
        id: popupMenu
        objectName: pill.objectName + "Popup"

        SMenuItem {
            visible: pill.allLabel !== ""
            text: pill.allLabel
            symbol: pill.allChecked ? "checkmark" : ""
            onTriggered: pill.allChosen()
        }
        MenuSeparator {
            visible: pill.allLabel !== "" && entries.count > 0
            height: visible ? implicitHeight : 0
        }
    }
    // The rows follow the leading row and its divider.
    Instantiator {
        id: entries
        model: pill.menu === "kind" ? pill.model.kinds : pill.menu === "age" ? pill.model.ages : pill.model.sorts
        delegate: LargeFilesMenuRow {}
        onObjectAdded: (index, object) => popupMenu.insertItem(index + 2, object)
        onObjectRemoved: (index, object) => popupMenu.removeItem(object)
    }
}

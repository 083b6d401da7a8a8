import QtQuick
import Brimlet
import Brimlet.Kit

// One level of the breadcrumb: the overview (a drive) or an open folder, with a chevron before
// every folder. A click returns to that level.
Row {
    id: chip

    required property int depth
    required property string label
    required property bool isRoot
    required property bool current
    required property AnalyzePageModel analyze

    spacing: 6
    height: 26

    SymbolImage {
        anchors.verticalCenter: parent.verticalCenter
        visible: !chip.isRoot
        width: 10
        height: 10
        symbol: "chevron.right"
        edge: 10
        weight: Font.DemiBold
        color: Theme.ink3
    }

    KitControl {
        objectName: "analyzeCrumb" + chip.depth
        width: Math.min(content.implicitWidth, 220) + 20
        height: 26
        Accessible.name: chip.label
        onTriggered: chip.analyze.jump(chip.depth)

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: chip.current ? Theme.hover : "transparent"
        }
        Row {
            id: content
            anchors { left: parent.left; leftMargin: 10; right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            spacing: 5
            SymbolImage {
                id: glyph
                anchors.verticalCenter: parent.verticalCenter
                width: 10
                height: 10
                symbol: chip.isRoot ? "internaldrive" : "folder.fill"
                edge: 10
                weight: Font.DemiBold
                color: chip.current ? Theme.accent : Theme.ink3
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 200)
                text: chip.label
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                maximumLineCount: 1
                font { family: Theme.fontFamily; pixelSize: 12; weight: chip.current ? Font.DemiBold : Font.Medium }
                color: chip.current ? Theme.ink : Theme.ink2
            }
        }
    }
}

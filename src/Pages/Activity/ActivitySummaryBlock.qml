import QtQuick
import Brimlet
import Brimlet.Kit

// The verdict: the level with its dot, the message, and the free space of the total.
Column {
    id: block

    required property ActivityPageModel model
    required property color healthColor

    spacing: 6

    Row {
        spacing: 9

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 9
            height: 9
            radius: 4.5
            color: block.healthColor
        }
        Text {
            objectName: "activityHealthLevel"
            text: block.model.healthLabel
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 22; weight: Font.DemiBold; letterSpacing: -0.3 }
            color: Theme.ink
        }
    }
    // Wraps: the wide row gives the block a fixed width that a message may outgrow.
    Text {
        objectName: "activityHealthMessage"
        width: block.width
        text: block.model.healthMessage
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        font { family: Theme.fontFamily; pixelSize: 14 }
        color: Theme.ink2
    }
    // Aligned on the first baseline, with 2 points more above it.
    Item {
        width: block.width
        height: freeFigure.height + 2

        SRollingText {
            id: freeFigure
            objectName: "activityFreeFigure"
            y: 2
            text: block.model.freeText
            font { family: Theme.fontFamily; pixelSize: 19; weight: Font.DemiBold }
            color: Theme.ink
        }
        Text {
            anchors { left: freeFigure.right; leftMargin: 7; right: parent.right; baseline: freeFigure.baseline }
            text: block.model.ofTotalText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font { family: Theme.fontFamily; pixelSize: 13 }
            color: Theme.ink3
        }
    }
}

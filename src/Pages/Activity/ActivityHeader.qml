import QtQuick
import Brimlet
import Brimlet.Kit

// The page's pinned header: the title and, at the trailing end, the health badge.
Item {
    id: header

    required property ActivityPageModel model

    implicitHeight: Math.max(title.implicitHeight, badge.height)

    Text {
        id: title
        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
        text: L10n.tr("My Activity", header.model.language)
        textFormat: Text.PlainText
        font { family: Theme.fontFamily; pixelSize: 24; weight: Font.DemiBold; letterSpacing: -0.4 }
        color: Theme.ink
    }

    Rectangle {
        id: badge
        objectName: "activityHealthBadge"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        width: badgeRow.implicitWidth + 28
        height: badgeRow.implicitHeight + 14
        radius: height / 2
        color: Theme.surface2
        border { width: 1; color: Theme.hairline }

        Row {
            id: badgeRow
            anchors.centerIn: parent
            spacing: 8

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 8
                radius: 4
                color: Theme[header.model.healthTone]
            }
            Text {
                text: header.model.healthLabel
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
                color: Theme.ink2
            }
        }
    }
}

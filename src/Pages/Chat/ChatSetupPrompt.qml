import QtQuick
import Brimlet.Kit

// The page body while the assistant is not set up: a badge, a short note and the way to
// Settings (the page answers `openSettings`, as the model menu's own entry does).
Item {
    id: prompt

    signal openSettings()

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 12

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 70; height: 70
            // The disc, blurred: the silhouette fills the item less the blur on every side.
            SoftShadow {
                anchors { fill: parent; margins: -12 }
                color: Qt.alpha(Theme.accent, 0.14)
                blurRadius: 12
                cornerRadius: 35
            }
            SymbolImage {
                anchors.centerIn: parent
                width: 32; height: 32
                symbol: "sparkle"; edge: 32; weight: Font.DemiBold
                color: Theme.accent
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: L10n.tr("Almost there.", L10n.language)
            color: Theme.ink
            font { family: Theme.fontFamily; pixelSize: 20; weight: Font.DemiBold }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: L10n.tr("Pick a provider and add an API key in Settings → AI.", L10n.language)
            color: Theme.ink3
            font { family: Theme.fontFamily; pixelSize: 13 }
        }
        Item { width: 1; height: 6 - parent.spacing }
        Rectangle {
            objectName: "openSettings"
            anchors.horizontalCenter: parent.horizontalCenter
            implicitWidth: label.implicitWidth + 32
            implicitHeight: label.implicitHeight + 16
            radius: height / 2
            color: Theme.ink
            Accessible.role: Accessible.Button
            Accessible.name: label.text
            Text {
                id: label
                anchors.centerIn: parent
                text: L10n.tr("Open Settings", L10n.language)
                color: Theme.canvas
                font { family: Theme.fontFamily; pixelSize: 13; weight: Font.DemiBold }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: prompt.openSettings()
            }
        }
    }
}

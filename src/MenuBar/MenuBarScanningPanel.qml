import QtQuick
import QtQuick.Controls
import Brimlet
import Brimlet.Kit

// The cleanup section while a Quick Sweep runs: a pulsing hourglass, the scan's progress and
// its percentage.
Rectangle {
    id: scanning

    required property MenuBarModel panel

    radius: 12
    color: Theme.surface

    Column {
        anchors.centerIn: parent
        spacing: 12

        SymbolImage {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: "hourglass"
            edge: 24
            weight: Font.Medium
            color: Theme.accent

            SequentialAnimation on opacity {
                running: scanning.visible && !Theme.reduceMotion
                loops: Animation.Infinite
                NumberAnimation { to: 0.35; duration: 700; easing.type: Easing.InOutSine }
                NumberAnimation { to: 1; duration: 700; easing.type: Easing.InOutSine }
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: L10n.tr("Scanning your computer…", scanning.panel.language)
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 12; weight: Font.DemiBold }
            color: Theme.ink
        }
        Rectangle {
            objectName: "scanProgress"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200
            height: 4
            radius: 2
            color: Qt.alpha(Theme.accent, 0.2)

            Rectangle {
                width: parent.width * Math.max(0, Math.min(1, scanning.panel.scanProgress))
                height: parent.height
                radius: 2
                color: Theme.accent
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: scanning.panel.scanPercent
            textFormat: Text.PlainText
            font { family: Theme.fontFamily; pixelSize: 11 }
            color: Theme.ink3
        }
    }
}

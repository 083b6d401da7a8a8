import QtQuick
import QtQuick.Layouts
import Brimlet.Kit

// The one-point hairline between rows and sections, as wide as it is offered.
Rectangle {
    implicitHeight: 1
    height: 1
    Layout.fillWidth: true
    color: Qt.alpha(Theme.hairline, 0.7)
}

import QtQuick
import Brimlet.Kit

// Shows its content by fading it in and letting it rise 12 points into place, `delay` seconds
// after it is created; under Reduce Motion the content is there at once, in place.
Item {
    id: root

    property real delay: 0
    property bool shown: false
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
        opacity: root.shown ? 1 : 0
        transform: Translate {
            y: root.shown || Theme.reduceMotion ? 0 : 12
            Behavior on y {
                enabled: !Theme.reduceMotion
                NumberAnimation { duration: 600; easing.type: Easing.OutCubic }
            }
        }
        Behavior on opacity {
            enabled: !Theme.reduceMotion
            NumberAnimation { duration: 600; easing.type: Easing.OutCubic }
        }
    }

    Timer {
        id: start
        interval: Math.max(0, root.delay * 1000)
        onTriggered: root.shown = true
    }

    Component.onCompleted: {
        if (Theme.reduceMotion)
            root.shown = true
        else
            start.start()
    }
}

import QtQuick
import Brimlet

// One page view of the page switch, filling it; it moves as a unit while it slides. `offset` is
// in page heights. The switch gives it its page, its view's file (none while the page is not
// built yet), the store the view takes and the length of the slide.
Item {
    id: host

    property string page
    property string view
    property AppState appState: null
    property int duration: 220
    property real offset: 0
    // The band at the page's bottom that a toast must keep clear of (a page's action bar), as
    // the page states it; none for a page that does not. Pages are of types of their own.
    readonly property var pageView: loader.item
    readonly property real toastClearance: pageView ? Number(pageView.toastClearance ?? 0) : 0

    objectName: "page:" + page
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    y: offset * height

    function enter(from) {
        enterOffset.from = from
        entering.start()
    }
    function leave(to) {
        leaveOffset.to = to
        leaving.start()
    }

    ParallelAnimation {
        id: entering
        NumberAnimation { id: enterOffset; target: host; property: "offset"; to: 0; duration: host.duration; easing.type: Easing.OutQuad }
        NumberAnimation { target: host; property: "opacity"; from: 0; to: 1; duration: host.duration; easing.type: Easing.OutQuad }
    }
    SequentialAnimation {
        id: leaving
        ParallelAnimation {
            NumberAnimation { id: leaveOffset; target: host; property: "offset"; duration: host.duration; easing.type: Easing.OutQuad }
            NumberAnimation { target: host; property: "opacity"; to: 0; duration: host.duration; easing.type: Easing.OutQuad }
        }
        ScriptAction { script: host.destroy() }
    }

    Loader {
        id: loader
        anchors.fill: parent
        Component.onCompleted: {
            if (host.view !== "")
                setSource(host.view, { appState: host.appState })
        }
    }
}

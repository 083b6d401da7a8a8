import QtQuick
import Brimlet
import Brimlet.Kit

// The page switch: exactly one page view for the store's page, built fresh on every change so no
// view state survives leaving a page. Each built page has its line in `views`, where it gets the
// store; a page not built yet shows as empty. The new page slides in from the bottom when it lies later
// in the page order, from the top otherwise; under Reduce Motion the pages only cross-fade.
Item {
    id: content

    required property ShellModel model
    required property AppState appState
    property Item current: null
    readonly property int duration: 220

    readonly property var views: ({
        "cleanup": cleanupView,
    })
    Component { id: cleanupView; CleanupPage { appState: content.appState } }

    clip: true

    function show(page) {
        const leaving = current
        const fromBottom = model.slideFromBottom
        const travel = Theme.reduceMotion ? 0 : (fromBottom ? 1 : -1)
        current = pageHost.createObject(content, { page: page })
        if (leaving) {
            current.enter(travel)
            leaving.leave(-travel)
        }
    }

    Component.onCompleted: show(model.page)

    Connections {
        target: content.model
        function onPageChanged() {
            if (!content.current || content.current.page !== content.model.page)
                content.show(content.model.page)
        }
    }

    Component {
        id: pageHost

        // One page view; it moves as a unit while it slides. `offset` is in page heights.
        Item {
            id: host

            property string page
            property real offset: 0

            objectName: "page:" + page
            width: content.width
            height: content.height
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
                NumberAnimation { id: enterOffset; target: host; property: "offset"; to: 0; duration: content.duration; easing.type: Easing.OutQuad }
                NumberAnimation { target: host; property: "opacity"; from: 0; to: 1; duration: content.duration; easing.type: Easing.OutQuad }
            }
            SequentialAnimation {
                id: leaving
                ParallelAnimation {
                    NumberAnimation { id: leaveOffset; target: host; property: "offset"; duration: content.duration; easing.type: Easing.OutQuad }
                    NumberAnimation { target: host; property: "opacity"; to: 0; duration: content.duration; easing.type: Easing.OutQuad }
                }
                ScriptAction { script: host.destroy() }
            }

            Loader {
                anchors.fill: parent
                sourceComponent: content.views[host.page] ?? null
            }
        }
    }
}

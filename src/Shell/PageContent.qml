import QtQuick
import Brimlet
import Brimlet.Kit

// The page switch: exactly one page view for the store's page, built fresh on every change so no
// view state survives leaving a page. Each page has its view's file in `views`, loaded only when
// the page shows, so the first page's frame never waits for the others; a page without one shows
// as empty. The new page slides in from the bottom when it lies later in the page order, from the
// top otherwise; under Reduce Motion the pages only cross-fade.
Item {
    id: content

    required property ShellModel model
    required property AppState appState
    property PageHost current: null
    readonly property int duration: 220

    readonly property var views: ({
        "dashboard": Qt.resolvedUrl("OverviewPage.qml"),
        "cleanup": Qt.resolvedUrl("CleanupPage.qml"),
        "activity": Qt.resolvedUrl("ActivityPage.qml"),
        "aiChat": Qt.resolvedUrl("ChatPage.qml"),
        "analyze": Qt.resolvedUrl("AnalyzePage.qml"),
        "settings": Qt.resolvedUrl("SettingsPage.qml"),
        "dev": Qt.resolvedUrl("DevToolsPage.qml"),
        "files": Qt.resolvedUrl("LargeFilesPage.qml"),
        "apps": Qt.resolvedUrl("AppsPage.qml"),
    })

    clip: true

    function show(page) {
        const leaving = current
        const fromBottom = model.slideFromBottom
        const travel = Theme.reduceMotion ? 0 : (fromBottom ? 1 : -1)
        current = pageHost.createObject(content, { page: page, view: views[page] ?? "", appState: appState, duration: duration })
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

    Component { id: pageHost; PageHost {} }
}

import QtQuick
import Brimlet
import Brimlet.Kit

// The page switch: exactly one page view for the store's page, built fresh on every change so no
// view state survives leaving a page. Each built page has its line in `views`, where it takes the
// store; a page not built yet shows as empty. The new page slides in from the bottom when it lies
// later in the page order, from the top otherwise; under Reduce Motion the pages only cross-fade.
Item {
    id: content

    required property ShellModel model
    required property AppState appState
    property PageHost current: null
    readonly property int duration: 220

    readonly property var views: ({
        "dashboard": overviewView,
        "cleanup": cleanupView,
        "activity": activityView,
        "aiChat": chatView,
        "analyze": analyzeView,
        "settings": settingsView,
        "dev": devToolsView,
        "files": filesView,
        "apps": appsView,
    })
    // qmllint disable unqualified
    // (A component may reach ids of its file; Qt 6.4's qmllint cannot follow it there.)
    Component { id: overviewView; OverviewPage { appState: content.appState } }
    Component { id: cleanupView; CleanupPage { appState: content.appState } }
    Component { id: activityView; ActivityPage { appState: content.appState } }
    Component { id: chatView; ChatPage { appState: content.appState } }
    Component { id: settingsView; SettingsPage { appState: content.appState } }
    Component { id: analyzeView; AnalyzePage { appState: content.appState } }
    Component { id: devToolsView; DevToolsPage { appState: content.appState } }
    Component { id: filesView; LargeFilesPage { appState: content.appState } }
    Component { id: appsView; AppsPage { appState: content.appState } }
    // qmllint enable unqualified

    clip: true

    function show(page) {
        const leaving = current
        const fromBottom = model.slideFromBottom
        const travel = Theme.reduceMotion ? 0 : (fromBottom ? 1 : -1)
        current = pageHost.createObject(content, { page: page, view: views[page] ?? null, duration: duration })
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

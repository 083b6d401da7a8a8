#include "StartupTask.h"

#include "Platform/LoginItemManager.h"
#include "Platform/Trash.h"
#include "Services/AI/AIService.h"
#include "Services/DunlinRuntime.h"
#include "Services/ScanService.h"
#include "State/AppState.h"

#include <QPointer>
#include <QThreadPool>

namespace StartupTask {

void run(const Steps& steps)
{
    // First: the assistant can be opened at once, and its keys may take seconds to come.
    steps.loadKeys();
    steps.refreshStorage().then([steps] {
        const AppPreferences prefs = steps.prefs();
        steps.reconcileLoginItem(prefs.openAtLogin);
        steps.installEngine();
        steps.tidyTrash();
        if (prefs.autoCleanTrash)
            steps.purgeOldTrash(prefs.emptyTrashAgeDays);
        steps.resyncNotifications();
        steps.checkLowDisk();
    });
}

Steps live(AppState& appState)
{
    QPointer<AppState> state(&appState);
    return {
        .loadKeys = [state] { if (state) state->aiService()->loadKeys(); },
        .refreshStorage = [state] { return state->refreshStorage(false); },
        .prefs = [state] { return state ? state->prefs() : AppPreferences{}; },
        .reconcileLoginItem = [](bool openAtLogin) { LoginItemManager::reconcile(openAtLogin); },
        .installEngine =
            [] {
                QThreadPool::globalInstance()->start([] {
                    try {
                        DunlinRuntime::ensureInstalled();
                    } catch (...) {
                        // Its absence shows where the engine is used.
                    }
                });
            },
        // Info files left by a restore that was cut short.
        .tidyTrash = [] { QThreadPool::globalInstance()->start([] { Trash::removeOrphanInfoFiles(); }, -1); },
        .purgeOldTrash =
            [](qint64 days) {
                // Low priority: the purge waits for whatever the user started.
                QThreadPool::globalInstance()->start([days] { ScanService::purgeOldTrash(days); }, -1);
            },
        .resyncNotifications = [state] { if (state) state->resyncNotifications(); },
        .checkLowDisk = [state] { if (state) state->checkLowDisk(); },
    };
}

}  // namespace StartupTask

#include "State/AppStateDependencies.h"

#include "Async/QtExecutor.h"
#include "Async/QtTimers.h"
#include "Services/ActivityLog.h"
#include "Services/Cleanup/DunlinWhitelist.h"
#include "Services/DunlinService.h"
#include "Services/Persistence.h"

AppStateDependencies AppStateDependencies::live()
{
    AppStateDependencies deps;
    deps.executor = std::make_shared<QtExecutor>();
    deps.clock = std::make_shared<SystemClock>();
    deps.timers = std::make_shared<QtTimers>();
    deps.volumeCapacities = [] { return DiskService::volumeCapacities(); };
    deps.storageSummary = [executor = deps.executor] { return DiskService::storageSummary(executor); };
    deps.loadActivity = [executor = deps.executor] {
        return runAsync(executor, {}, [](std::stop_token) {
            auto stored = Persistence::load<QList<ActivityEvent>>(ActivityLog::cacheKey, Persistence::noMaxAge);
            return ActivityLog::merged(stored.value_or(QList<ActivityEvent>{}), DunlinService::recentActivityNow());
        });
    };
    deps.syncWhitelist = [](const QStringList& paths) { DunlinWhitelist::sync(paths); };
    deps.scanJunk = [executor = deps.executor, clock = deps.clock](AppStateDependencies::ScanProgressHandler onProgress,
                                                                   std::stop_token stop) {
        return DunlinCleanup::scan(executor, clock, std::move(onProgress), std::move(stop));
    };
    deps.cleanJunk = [executor = deps.executor](QList<JunkItem> items, std::function<void(double)> progress) {
        return DunlinCleanup::clean(executor, std::move(items), std::move(progress));
    };
    deps.restoreTrashed = [](const Safety::TrashedItem& item) { return Safety::restore(item); };
    return deps;
}

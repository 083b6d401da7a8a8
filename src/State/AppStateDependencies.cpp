#include "State/AppStateDependencies.h"

#include "Async/QtExecutor.h"
#include "Async/QtTimers.h"
#include "Services/Cleanup/DunlinWhitelist.h"

AppStateDependencies AppStateDependencies::live()
{
    AppStateDependencies deps;
    deps.executor = std::make_shared<QtExecutor>();
    deps.clock = std::make_shared<SystemClock>();
    deps.timers = std::make_shared<QtTimers>();
    deps.volumeCapacities = [] { return DiskService::volumeCapacities(); };
    deps.storageSummary = [executor = deps.executor] { return DiskService::storageSummary(executor); };
    deps.syncWhitelist = [](const QStringList& paths) { DunlinWhitelist::sync(paths); };
    return deps;
}

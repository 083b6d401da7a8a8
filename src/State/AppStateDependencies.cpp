#include "State/AppStateDependencies.h"

#include "Services/Cleanup/DunlinWhitelist.h"

AppStateDependencies AppStateDependencies::live()
{
    AppStateDependencies deps;
    deps.executor = Executor::shared();
    deps.clock = Clock::system();
    deps.timers = Timers::system();
    deps.volumeCapacities = [] { return DiskService::volumeCapacities(); };
    deps.measureStorage = [] { return DiskService::storageSummary(); };
    deps.syncWhitelist = [](const QStringList& paths) { DunlinWhitelist::sync(paths); };
    return deps;
}

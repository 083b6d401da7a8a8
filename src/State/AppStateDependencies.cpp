/*
 * Builds the working set of dependencies for the store: one executor, one clock and one timer
 * source, then a lambda for each operation that forwards to a static service function. The three
 * shared objects must be created first, because the lambdas copy those pointers at the moment they
 * are written. Building the set starts no scan and touches no files; work begins when the store
 * calls one of the functions. Operations that return an Async get the shared executor, while the
 * plain ones run on the thread that calls them.
 */
#include "State/AppStateDependencies.h"

#include "Async/QtExecutor.h"
#include "Async/QtTimers.h"
#include "Services/ApplicationsService.h"
#include "Services/Cleanup/DunlinWhitelist.h"

AppStateDependencies AppStateDependencies::live()
{
    AppStateDependencies deps;
    deps.executor = std::make_shared<QtExecutor>();
    deps.clock = std::make_shared<SystemClock>();
    deps.timers = std::make_shared<QtTimers>();
    deps.volumeCapacities = [] { return DiskService::volumeCapacities(); };
    // The capture copies the pointer out of deps. The lambda then owns a share of the executor and
    // holds no reference to this local, which is gone once the function returns.
    deps.storageSummary = [executor = deps.executor] { return DiskService::storageSummary(executor); };
    deps.syncWhitelist = [](const QStringList& paths) { DunlinWhitelist::sync(paths); };
    deps.scanJunk = [executor = deps.executor, clock = deps.clock](AppStateDependencies::ScanProgressHandler onProgress,
                                                                   std::stop_token stop) {
        // The handler and the stop token arrive by value and are moved on, so the scan owns both
        // and the caller need not keep them alive.
        return DunlinCleanup::scan(executor, clock, std::move(onProgress), std::move(stop));
    };
    deps.cleanJunk = [executor = deps.executor](QList<JunkItem> items, std::function<void(double)> progress) {
        return DunlinCleanup::clean(executor, std::move(items), std::move(progress));
    };
    // Takes no executor and answers directly, so the caller chooses the thread.
    deps.restoreTrashed = [](const Safety::TrashedItem& item) { return Safety::restore(item); };

    // The same executor under a plain name, so that the lambdas below can capture it without an
    // initializer.
    const auto executor = deps.executor;
    deps.recentActivity = [executor] { return DunlinService::recentActivity(executor); };
    deps.scanApps = [executor] { return ApplicationsService::scan(executor); };
    deps.checkAppUpdates = [executor, timers = deps.timers](const QStringList& bundleIDs) {
        // A new lookup is built for each check, on the shared executor and timers.
        return ApplicationsService::checkUpdates(bundleIDs, ApplicationsService::UpdateLookup::standard(executor, timers));
    };
    deps.uninstallApp = [executor, clock = deps.clock, timers = deps.timers](const AppEntry& app) {
        return ApplicationsService::uninstall(app, {.executor = executor, .clock = clock, .timers = timers});
    };
    deps.scanLargeFiles = [executor](qsizetype maxFiles, bool includeDownloads) {
        return LargeFilesService::scan(executor, maxFiles, includeDownloads);
    };
    deps.devRoots = [] { return DevProjectsService::defaultRoots(); };
    deps.scanDevProjects = [executor](QStringList roots, int maxDepth, std::function<void(double)> onProgress) {
        return DevProjectsService::scan(executor, std::move(roots), maxDepth, std::move(onProgress));
    };
    deps.trashLargeFiles = [executor](QList<LargeFile> files, std::function<void(double)> progress) {
        return LargeFilesService::trash(executor, std::move(files), std::move(progress));
    };
    deps.cleanDevFolders = [executor](QList<DevCleanable> folders, std::function<void(double)> progress) {
        return DevProjectsService::clean(executor, std::move(folders), std::move(progress));
    };
    deps.overviewLocations = [] { return DunlinService::overviewLocations(); };
    deps.measureLocations = [executor](QList<DunlinService::OverviewLocation> locations,
                                       DunlinService::MeasureResult onResult, std::stop_token stop) {
        return DunlinService::measureAll(executor, locations, std::move(onResult), std::move(stop));
    };
    deps.scanSubtree = [executor](const QString& path) { return DunlinService::scanSubtree(executor, path); };
    return deps;
}

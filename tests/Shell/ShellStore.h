/*
 * Wires an AppState to fake time, a hand-driven executor and canned service results, so that a
 * test decides when things happen. Storage, activity, app and update requests give empty values
 * through the executor, while junk scans and folder walks hang on promises that are not resolved
 * here and leave a count or a path behind. A test moves time with advance() and queued work
 * through the executor.
 */
#pragma once

#include "Async/FakeClock.h"
#include "Async/FakeTimers.h"
#include "Async/ManualExecutor.h"
#include "State/AppState.h"
#include "Support/TempHome.h"

#include <chrono>
#include <memory>

// A store over a temporary home, fake time and a disk that measures nothing, for the shell's views.
class ShellStore {
public:
    ShellStore()
    {
        // Several of the lambdas below keep this, so the object must stay at one address for as
        // long as state is alive.
        AppStateDependencies deps;
        deps.executor = executor;
        deps.clock = clock;
        deps.timers = timers;
        deps.volumeCapacities = [] { return DiskService::Capacities{500'000'000'000, 200'000'000'000}; };
        deps.storageSummary = [this] { return runAsync(executor, {}, [](std::stop_token) { return StorageSummary{}; }); };
        deps.syncWhitelist = [](const QStringList&) {};
        deps.recentActivity = [this] { return runAsync(executor, {}, [](std::stop_token) { return QList<ActivityEvent>{}; }); };
        deps.scanApps = [this] { return runAsync(executor, {}, [](std::stop_token) { return QList<AppEntry>{}; }); };
        deps.checkAppUpdates = [this](const QStringList&) {
            return runAsync(executor, {}, [](std::stop_token) { return QHash<QString, AppUpdateInfo>{}; });
        };
        // A scan that runs until the test says otherwise.
        deps.scanJunk = [this](AppStateDependencies::ScanProgressHandler, std::stop_token) {
            ++scans;
            return Promise<DunlinCleanup::ScanResult>(executor).async();
        };
        // Folder walks that never end, recorded.
        deps.scanSubtree = [this](const QString& path) {
            walks.append(path);
            return Promise<DunlinService::Subtree>(executor).async();
        };
        state = std::make_unique<AppState>(deps);
    }

    // Cuts to whole milliseconds: 0.25 gives 250, and 0.0005 gives 0.
    void advance(double seconds) { clock->advance(std::chrono::milliseconds(qint64(seconds * 1000))); }

    int scans = 0;
    QStringList walks;
    TempHome home;
    std::shared_ptr<ManualExecutor> executor = std::make_shared<ManualExecutor>();
    std::shared_ptr<FakeClock> clock =
        std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 4), QTime(12, 0), QTimeZone::utc()));
    // Built from the clock, so it must stay declared after it: members are initialised in
    // declaration order.
    std::shared_ptr<FakeTimers> timers = std::make_shared<FakeTimers>(clock);
    // Declared last so that it is destroyed first, while the executor, the timers and the members
    // its lambdas use still exist.
    std::unique_ptr<AppState> state;
};

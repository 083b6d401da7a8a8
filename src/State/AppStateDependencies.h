#pragma once

#include "Async/Async.h"
#include "Async/Clock.h"
#include "Async/Executor.h"
#include "Async/Timers.h"
#include "Models/ActivityEvent.h"
#include "Models/StorageSummary.h"
#include "Services/Cleanup/DunlinCleanup.h"
#include "Services/DiskService.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <stop_token>

// What the store reaches outside itself, so tests can hand it a manual executor, fake time and
// a disk of their own. `live()` gives the real ones.
struct AppStateDependencies {
    std::shared_ptr<Executor> executor;
    std::shared_ptr<Clock> clock;
    std::shared_ptr<Timers> timers;
    // Total and available bytes of the startup volume; cheap, called on the main thread.
    std::function<DiskService::Capacities()> volumeCapacities;
    // A new summary with the folders measured off the main thread.
    std::function<Async<StorageSummary>()> storageSummary;
    // The stored activity history with the engine's runs merged in, newest first, read off the
    // main thread. Without one the store keeps the history it holds.
    std::function<Async<QList<ActivityEvent>>()> loadActivity;
    // Mirrors the protected locations into the engine's whitelist; blocking, run off the main thread.
    std::function<void(const QStringList&)> syncWhitelist;

    // ---- Junk scan and clean ----
    using ScanProgressHandler = std::function<void(const DunlinCleanup::Progress&)>;
    // The engine's dry run; reports and the result arrive on the main thread; `stop` ends the run.
    std::function<Async<DunlinCleanup::ScanResult>(ScanProgressHandler, std::stop_token)> scanJunk;
    // Moves the items to the Trash off the main thread; fractions arrive on the main thread.
    std::function<Async<DunlinCleanup::Outcome>(QList<JunkItem>, std::function<void(double)>)> cleanJunk;
    // Puts one trashed item back; blocking, run off the main thread.
    std::function<bool(const Safety::TrashedItem&)> restoreTrashed;

    static AppStateDependencies live();
};

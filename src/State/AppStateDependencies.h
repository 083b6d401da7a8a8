#pragma once

#include "Async/Async.h"
#include "Async/Clock.h"
#include "Async/Executor.h"
#include "Async/Timers.h"
#include "Models/ActivityEvent.h"
#include "Models/AppEntry.h"
#include "Models/AppUpdateInfo.h"
#include "Models/DevProject.h"
#include "Models/LargeFile.h"
#include "Models/StorageSummary.h"
#include "Services/Cleanup/DunlinCleanup.h"
#include "Services/DevProjectsService.h"
#include "Services/DiskService.h"
#include "Services/DunlinService.h"
#include "Services/LargeFilesService.h"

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

    // ---- Page data ----
    // The engine's recent runs; empty when the engine is missing or fails.
    std::function<Async<QList<ActivityEvent>>()> recentActivity;
    std::function<Async<QList<AppEntry>>()> scanApps;
    // The store's answer for each identifier it knows.
    std::function<Async<QHash<QString, AppUpdateInfo>>(QStringList)> checkAppUpdates;
    // True when the application was removed; the file work runs off the main thread.
    std::function<Async<bool>(AppEntry)> uninstallApp;
    std::function<Async<QList<LargeFile>>(qsizetype maxFiles, bool includeDownloads)> scanLargeFiles;
    // The folders a project scan walks; cheap, listed on the main thread.
    std::function<QStringList()> devRoots;
    // Fractions of the roots walked arrive on the main thread.
    std::function<Async<QList<DevProject>>(QStringList roots, int maxDepth, std::function<void(double)>)> scanDevProjects;

    // ---- Batches ----
    std::function<Async<LargeFilesService::BatchOutcome>(QList<LargeFile>, std::function<void(double)>)> trashLargeFiles;
    // The folders and a progress callback (0 to 1, on the main thread).
    std::function<Async<DevProjectsService::CleanOutcome>(QList<DevCleanable>, std::function<void(double)>)> cleanDevFolders;

    // ---- Storage Atlas ----
    // The overview's locations that exist here; cheap, called on the main thread.
    std::function<QList<DunlinService::OverviewLocation>()> overviewLocations;
    // Sizes arrive on the main thread; a stop ends the du runs, and the Async resolves once they have.
    std::function<Async<void>(QList<DunlinService::OverviewLocation>, DunlinService::MeasureResult, std::stop_token)> measureLocations;
    // The children of a folder and of every folder below it, walked off the main thread.
    std::function<Async<DunlinService::Subtree>(QString)> scanSubtree;

    static AppStateDependencies live();
};

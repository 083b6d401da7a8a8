/*
 * Builds an AppState whose clock, timers, executor, scans and cleans are all in the test's hands.
 * Each scan or clean the store starts is recorded with an open promise; report(), finishScan() and
 * finishClean() act on the latest one and then run the executor so the store sees the outcome.
 */
#include "CleanupStore.h"

#include "Models/L10n.h"
#include "Platform/Defaults.h"
#include "Services/NotificationService.h"
#include "Services/Persistence.h"
#include "Services/SchemaMigrations.h"

CleanupStore::CleanupStore(const QList<JunkCategory>& cachedResults, Launch launch)
    : m_clock(std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 4), QTime(12, 0), QTimeZone::utc())))
    , m_timers(std::make_shared<FakeTimers>(m_clock))
{
    // Saved before the store is built, so that its launch finds the results.
    if (!cachedResults.isEmpty()) {
        // The run that saved the results also brought the preferences to the current layout.
        Defaults::standard()->set(QStringLiteral("tk:schemaVersion"), SchemaMigrations::currentVersion);
        Persistence::save(cachedResults, QStringLiteral("scanResults"));
    }
    AppStateDependencies deps;
    deps.executor = m_executor;
    deps.clock = m_clock;
    deps.timers = m_timers;
    deps.volumeCapacities = [] { return DiskService::Capacities{500'000'000'000, 200'000'000'000}; };
    deps.storageSummary = [this] { return runAsync(m_executor, {}, [](std::stop_token) { return StorageSummary{}; }); };
    deps.syncWhitelist = [](const QStringList&) {};
    deps.scanJunk = [this](AppStateDependencies::ScanProgressHandler onProgress, std::stop_token) {
        scans.push_back({std::move(onProgress), Promise<DunlinCleanup::ScanResult>(m_executor)});
        return scans.back().result.async();
    };
    deps.cleanJunk = [this](QList<JunkItem> items, std::function<void(double)>) {
        cleans.push_back({std::move(items), Promise<DunlinCleanup::Outcome>(m_executor)});
        return cleans.back().result.async();
    };
    deps.restoreTrashed = [](const Safety::TrashedItem&) { return true; };
    store = std::make_unique<AppState>(std::move(deps));
    // A pending launch leaves its work queued for the test to run through executor().
    if (launch == Launch::pending)
        return;
    // Workers first, then the GUI thread, which takes up what they produced.
    m_executor->runBackground();
    m_executor->runMain();
}

CleanupStore::~CleanupStore()
{
    // Members declared after the store would otherwise be destroyed before it, the executor and
    // notifications among them.
    store.reset();
    L10n::setLanguage(QStringLiteral("en"));  // the store sets it process-wide
}

JunkItem CleanupStore::item(const QString& category, const QString& relativePath, qint64 bytes) const
{
    // The name is the path's last part: ".cache/thumbnails" gives "thumbnails".
    const QString path = home.path(relativePath);
    return {.path = QUrl::fromLocalFile(path), .name = path.section(QLatin1Char('/'), -1), .category = category,
            .sizeBytes = bytes, .sizeKnown = true};
}

void CleanupStore::report(const QString& status, const QList<DunlinCleanup::FoundSection>& found)
{
    // Needs a started scan, as there is no entry to report to otherwise.
    scans.back().onProgress({.fraction = 0.4, .status = status, .found = found});
    m_executor->runAll();
}

void CleanupStore::finishScan(const DunlinCleanup::ScanResult& result)
{
    scans.back().result.resolve(result);
    m_executor->runAll();
}

void CleanupStore::finishClean(const QStringList& refused)
{
    DunlinCleanup::Outcome outcome;
    for (const JunkItem& i : cleans.back().items) {
        // Compares full paths, so callers pass home.path(...) rather than a relative one. Refused
        // items add nothing to the freed bytes.
        if (refused.contains(i.path.path())) {
            outcome.refused << DunlinCleanup::RefusedItem{i.path, i.name, DunlinCleanup::Refusal::protected_};
            continue;
        }
        outcome.removed << i;
        outcome.trashed << Safety::TrashedItem{.original = i.path.path()};
        outcome.freed = saturatingAdd(outcome.freed, i.sizeBytes);
    }
    cleans.back().result.resolve(outcome);
    m_executor->runAll();
}

/*
 * Runs an AppState over fake time and a manual executor, with its outside services replaced by
 * lambdas, so that a test decides when each step ends. The constructor first saves what an earlier
 * run would have left and then creates the store. cleanOneFile() takes a scan and a clean through
 * the store by resolving the promises the lambdas left in m_scan and m_clean.
 */
#include "ActivityStore.h"

#include "Models/L10n.h"
#include "Platform/Defaults.h"
#include "Services/ActivityLog.h"
#include "Services/Persistence.h"
#include "Services/SchemaMigrations.h"

ActivityStore::ActivityStore(const StorageSummary& storage, const QList<ActivityEvent>& history)
    : m_clock(std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 4), QTime(12, 0), QTimeZone::utc())))
    , m_timers(std::make_shared<FakeTimers>(m_clock))
{
    // Marks the saved state as being of the current schema, so it is not treated as data that
    // needs migrating.
    Defaults::standard()->set(QStringLiteral("tk:schemaVersion"), SchemaMigrations::currentVersion);
    Persistence::save(storage, QStringLiteral("storage"));
    // An empty history saves nothing, so the store starts as if no history had ever been written.
    if (!history.isEmpty())
        Persistence::save(history, ActivityLog::cacheKey);
    AppStateDependencies deps;
    deps.executor = executor;
    deps.clock = m_clock;
    deps.timers = m_timers;
    deps.volumeCapacities = [storage] { return DiskService::Capacities{storage.totalBytes, storage.totalBytes - storage.usedBytes}; };
    deps.storageSummary = [this, storage] { return runAsync(executor, {}, [storage](std::stop_token) { return storage; }); };
    // Reads engineRuns when the work runs, not now, so a test can still fill it after the store
    // exists. The summary above is a copy fixed at construction.
    deps.recentActivity = [this] { return runAsync(executor, {}, [this](std::stop_token) { return engineRuns; }); };
    deps.syncWhitelist = [](const QStringList&) {};
    deps.scanJunk = [this](AppStateDependencies::ScanProgressHandler, std::stop_token) {
        m_scan.emplace(executor);
        return m_scan->async();
    };
    // The items are kept because the outcome has to report them as removed later.
    deps.cleanJunk = [this](QList<JunkItem> items, std::function<void(double)>) {
        m_cleaning = std::move(items);
        m_clean.emplace(executor);
        return m_clean->async();
    };
    deps.restoreTrashed = [](const Safety::TrashedItem&) { return true; };
    store = std::make_unique<AppState>(std::move(deps));
}

ActivityStore::~ActivityStore()
{
    executor->runAll();  // queued work holds the executor; left queued, neither would ever go
    store.reset();
    L10n::setLanguage(QStringLiteral("en"));  // the store sets it process-wide
}

ActivityPageModel::Sources ActivityStore::sources()
{
    // `volumes` is read through `this` when the executor gets to it, so this object has to outlive
    // that work.
    return {executor, [this] { return volumes; }};
}

void ActivityStore::cleanOneFile(qint64 bytes)
{
    const QString path = home.write(QStringLiteral(".cache/thumbnails/a.png"), "x");
    const JunkItem item{.path = QUrl::fromLocalFile(path), .name = QStringLiteral("a.png"),
                        .category = QStringLiteral("User essentials"), .sizeBytes = bytes, .sizeKnown = true};
    store->startScan();
    // m_scan is empty until the store has called scanJunk, so the executor is drained before the
    // promise is resolved. The same goes for m_clean below.
    executor->runAll();
    m_scan->resolve(DunlinCleanup::ScanResult(QList<JunkCategory>{{QStringLiteral("User essentials"), {item}}}));
    executor->runAll();
    store->clean({item});
    executor->runAll();
    DunlinCleanup::Outcome outcome;
    outcome.removed = m_cleaning;
    outcome.trashed << Safety::TrashedItem{.original = path};
    outcome.freed = bytes;
    m_clean->resolve(outcome);
    executor->runAll();
}

ActivityEvent event(const QString& id, TkIcon icon, const QDateTime& date, std::optional<qint64> bytesFreed, const QString& title)
{
    return {.id = id, .title = title, .subtitle = QStringLiteral("details"), .icon = icon, .date = date, .bytesFreed = bytesFreed};
}

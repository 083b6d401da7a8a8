/*
 * Builds an AppState whose clock, timers, background work and disk readings are all in the test's
 * hands. The constructor writes the cached figures first and creates the store last, so they are
 * in place when it starts. A request for a measurement or the engine's history adds an open
 * promise to its list; the finish methods resolve the newest one and run the executor so that
 * waiting work goes on.
 */
#include "OverviewStore.h"

#include "Models/L10n.h"
#include "Platform/Defaults.h"
#include "Services/Persistence.h"
#include "Services/SchemaMigrations.h"

OverviewStore::OverviewStore(const Cached& cached)
    : m_clock(std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 4), QTime(12, 0), QTimeZone::utc())))
    , m_timers(std::make_shared<FakeTimers>(m_clock))
{
    // The run that saved the caches also brought the preferences to the current layout.
    Defaults::standard()->set(QStringLiteral("tk:schemaVersion"), SchemaMigrations::currentVersion);
    if (cached.storage)
        Persistence::save(*cached.storage, QStringLiteral("storage"));
    if (cached.activity)
        Persistence::save(*cached.activity, QStringLiteral("activity"));
    if (cached.lastScanDate)
        Persistence::save(*cached.lastScanDate, QStringLiteral("lastScanDate"));
    AppStateDependencies deps;
    deps.executor = m_executor;
    deps.clock = m_clock;
    deps.timers = m_timers;
    // Reads the public member on each call, so a test can change `capacities` after the store
    // exists.
    deps.volumeCapacities = [this] { return capacities; };
    deps.storageSummary = [this] {
        measurements.emplace_back(m_executor);
        return measurements.back().async();
    };
    deps.recentActivity = [this] {
        engineHistory.emplace_back(m_executor);
        return engineHistory.back().async();
    };
    deps.syncWhitelist = [](const QStringList&) {};
    store = std::make_unique<AppState>(std::move(deps));
}

OverviewStore::~OverviewStore()
{
    // The store goes first because its callbacks point into this object.
    store.reset();
    L10n::setLanguage(QStringLiteral("en"));  // the store sets it process-wide
}

void OverviewStore::finishMeasurement(const StorageSummary& measured)
{
    // A request must have been made before: back() needs a non-empty list.
    measurements.back().resolve(measured);
    m_executor->runAll();
}

void OverviewStore::finishEngineHistory(const QList<ActivityEvent>& runs)
{
    engineHistory.back().resolve(runs);
    m_executor->runAll();
}

ActivityEvent OverviewStore::event(const QString& id, TkIcon icon, std::optional<qint64> bytesFreed, const QDateTime& date)
{
    return {.id = id, .title = QStringLiteral("Entry ") + id, .subtitle = QStringLiteral("detail"), .icon = icon, .date = date,
            .bytesFreed = bytesFreed};
}

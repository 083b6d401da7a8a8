/*
 * Builds an AppState on a manual executor, a fake clock and timers tied to that clock, so queued
 * work waits until a test runs it. The dependencies capture the FakeStoreServices object by
 * pointer, so it must outlive the stores built from them. A test that wants a saved scan calls
 * writeCache before makeStore, because the launch reads the file back.
 */
#include "State/StoreFixture.h"

#include "Platform/Defaults.h"
#include "Services/SchemaMigrations.h"

#include <QFile>
#include <cmath>

FakeStoreServices::FakeStoreServices()
    : m_executor(std::make_shared<ManualExecutor>())
    , m_clock(std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 4), QTime(12, 0), QTimeZone::utc())))
    , m_timers(std::make_shared<FakeTimers>(m_clock))
{
}

AppStateDependencies FakeStoreServices::dependencies()
{
    AppStateDependencies deps;
    deps.executor = m_executor;
    deps.clock = m_clock;
    deps.timers = m_timers;
    deps.volumeCapacities = [this] { return capacities; };
    deps.storageSummary = [this] {
        return runAsync(m_executor, {}, [this](std::stop_token) {
            // Counted and read when the queued work runs, so a test can still change `measured`
            // after the store has asked.
            ++measurements;
            return measured;
        });
    };
    deps.syncWhitelist = [this](const QStringList& paths) { whitelistSyncs.push_back(paths); };
    return deps;
}

QDateTime FakeStoreServices::now() const { return m_clock->now(); }

void FakeStoreServices::advance(double seconds)
{
    // Rounded rather than cut: 1.005 * 1000 lands just below 1005 in binary and would lose a
    // millisecond.
    m_clock->advance(std::chrono::milliseconds(std::llround(seconds * 1000)));
}

void FakeStoreServices::runPending() { m_executor->runAll(); }

void FakeStoreServices::runTurn()
{
    m_executor->runBackground();
    m_executor->runMain();
}

std::unique_ptr<AppState> StoreFixture::makeStore()
{
    auto store = std::make_unique<AppState>(services.dependencies());
    services.runTurn();
    return store;
}

QString StoreFixture::cacheFile(const char* key)
{
    return Persistence::fileFor(QString::fromUtf8(key));
}

void StoreFixture::writeCache(const char* key, const nlohmann::json& payload, qint64 ageSeconds)
{
    // The age counts back from the real clock, not from the fake one.
    const QDateTime savedAt = QDateTime::currentDateTimeUtc().addSecs(-ageSeconds);
    const nlohmann::json envelope{{"schema", 3}, {"savedAt", Json::formatDate(savedAt).toStdString()}, {"payload", payload}};
    // The run that saved it also brought the preferences to the current layout; otherwise the
    // launch's migration would drop the cached scan.
    Defaults::standard()->set(QStringLiteral("tk:schemaVersion"), SchemaMigrations::currentVersion);
    Persistence::directory();
    QFile file(cacheFile(key));
    // A failed assertion leaves this helper only; the calling test carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(envelope.dump()));
}

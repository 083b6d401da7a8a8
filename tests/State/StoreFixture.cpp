#include "State/StoreFixture.h"

#include <QFile>

FakeStoreServices::FakeStoreServices()
    : m_executor(std::make_shared<ManualExecutor>())
    , m_clock(std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 4), QTime(12, 0), QTimeZone::UTC)))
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
    deps.measureStorage = [this] {
        ++measurements;
        return measured;
    };
    deps.syncWhitelist = [this](const QStringList& paths) { whitelistSyncs.push_back(paths); };
    return deps;
}

QDateTime FakeStoreServices::now() const { return m_clock->now(); }

void FakeStoreServices::advance(double seconds) { m_timers->advance(seconds); }

void FakeStoreServices::runPending() { m_executor->runAll(); }

QString StoreFixture::cacheFile(const char* key)
{
    return Persistence::fileFor(QString::fromUtf8(key));
}

void StoreFixture::writeCache(const char* key, const nlohmann::json& payload, qint64 ageSeconds)
{
    const QDateTime savedAt = QDateTime::currentDateTimeUtc().addSecs(-ageSeconds);
    const nlohmann::json envelope{{"schema", 3}, {"savedAt", Json::formatDate(savedAt).toStdString()}, {"payload", payload}};
    Persistence::directory();
    QFile file(cacheFile(key));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(envelope.dump()));
}

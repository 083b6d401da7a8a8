#pragma once

#include "Async/FakeClock.h"
#include "Async/FakeTimers.h"
#include "Async/ManualExecutor.h"
#include "Models/L10n.h"
#include "Services/Persistence.h"
#include "State/AppState.h"
#include "Support/TempHome.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Reaches the fields that only the scan and clean workflow drives.
class AppStateTestAccess {
public:
    static void setBusy(AppState& store, bool scanning, bool cleaning)
    {
        store.m_scanning = scanning;
        store.m_cleaning = cleaning;
    }
};

// The services a store is built over in tests: manual executor, fake time, a disk that reports
// what the test says, and a record of whitelist syncs.
class FakeStoreServices {
public:
    FakeStoreServices();

    DiskService::Capacities capacities{500'000'000'000, 200'000'000'000};
    StorageSummary measured;
    int measurements = 0;
    std::vector<QStringList> whitelistSyncs;

    AppStateDependencies dependencies();
    QDateTime now() const;
    void advance(double seconds);
    // Runs the queued background work and the main-thread continuations it posts.
    void runPending();
    // For a test that runs the GUI thread's and the workers' shares of a step apart.
    const std::shared_ptr<ManualExecutor>& executor() const { return m_executor; }
    // One turn of each: what is queued now, then what it hands back, and no more.
    void runTurn();

private:
    std::shared_ptr<ManualExecutor> m_executor;
    std::shared_ptr<FakeClock> m_clock;
    std::shared_ptr<FakeTimers> m_timers;
};

class StoreFixture : public ::testing::Test {
protected:
    ~StoreFixture() override { L10n::setLanguage(QStringLiteral("en")); }  // the store sets it process-wide

    TempHome home;
    FakeStoreServices services;

    // A store whose launch has read back the saved scan (on a worker).
    std::unique_ptr<AppState> makeStore();
    static QString cacheFile(const char* key);
    // A cache file as an earlier run saved it `ageSeconds` ago.
    static void writeCache(const char* key, const nlohmann::json& payload, qint64 ageSeconds);
};

#pragma once

#include "Async/FakeClock.h"
#include "Async/FakeTimers.h"
#include "Async/ManualExecutor.h"
#include "Models/ActivityEvent.h"
#include "State/AppState.h"
#include "Support/TempHome.h"

#include <memory>
#include <optional>
#include <vector>

// A store in a temporary home over fake time and a manual executor, launched with the storage
// figures, the history and the last scan date an earlier run cached. Measurements of the disk
// and the engine's history wait for the test to finish them.
class OverviewStore {
public:
    struct Cached {
        std::optional<StorageSummary> storage;
        std::optional<QList<ActivityEvent>> activity;
        std::optional<QDateTime> lastScanDate;
    };
    explicit OverviewStore(const Cached& cached = {});
    ~OverviewStore();
    OverviewStore(const OverviewStore&) = delete;
    OverviewStore& operator=(const OverviewStore&) = delete;

    TempHome home;
    DiskService::Capacities capacities{500'000'000'000, 200'000'000'000};
    std::vector<Promise<StorageSummary>> measurements;
    std::vector<Promise<QList<ActivityEvent>>> engineHistory;
    std::unique_ptr<AppState> store;

    void finishMeasurement(const StorageSummary& measured);
    void finishEngineHistory(const QList<ActivityEvent>& runs);
    void runPending() { m_executor->runAll(); }

    // A history entry dated `date`.
    static ActivityEvent event(const QString& id, TkIcon icon, std::optional<qint64> bytesFreed, const QDateTime& date);

private:
    std::shared_ptr<ManualExecutor> m_executor = std::make_shared<ManualExecutor>();
    std::shared_ptr<FakeClock> m_clock;
    std::shared_ptr<FakeTimers> m_timers;
};

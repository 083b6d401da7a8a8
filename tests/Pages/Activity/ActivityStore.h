#pragma once

#include "Async/FakeClock.h"
#include "Async/FakeTimers.h"
#include "Async/ManualExecutor.h"
#include "Models/ActivityEvent.h"
#include "Models/StorageSummary.h"
#include "Pages/Activity/ActivityPageModel.h"
#include "State/AppState.h"
#include "Support/FakeNotifications.h"
#include "Support/TempHome.h"

#include <memory>
#include <optional>

// A store in a temporary home, launched with a storage summary and an activity history an earlier
// run saved, over fake time and a manual executor. One clean can run through it, which records
// its entry and makes the store publish the stored history again.
class ActivityStore {
public:
    explicit ActivityStore(const StorageSummary& storage = {}, const QList<ActivityEvent>& history = {});
    ~ActivityStore();
    ActivityStore(const ActivityStore&) = delete;
    ActivityStore& operator=(const ActivityStore&) = delete;

    TempHome home;
    std::shared_ptr<ManualExecutor> executor = std::make_shared<ManualExecutor>();
    std::unique_ptr<AppState> store;
    // The engine's runs the store merges into the history when it loads it, on the executor.
    QList<ActivityEvent> engineRuns;
    // What the page reads itself: the volumes given here, on the executor.
    QList<MountedVolume> volumes;
    ActivityPageModel::Sources sources();

    // A scan that finds one file of `bytes`, cleaned at once.
    void cleanOneFile(qint64 bytes);

private:
    std::shared_ptr<FakeClock> m_clock;
    std::shared_ptr<FakeTimers> m_timers;
    std::optional<Promise<DunlinCleanup::ScanResult>> m_scan;
    std::optional<Promise<DunlinCleanup::Outcome>> m_clean;
    QList<JunkItem> m_cleaning;
    FakeNotifications m_notifications;
};

// An entry of the history at a given time.
ActivityEvent event(const QString& id, TkIcon icon, const QDateTime& date, std::optional<qint64> bytesFreed = std::nullopt,
                    const QString& title = QStringLiteral("Something"));

#pragma once

#include "Async/FakeClock.h"
#include "Async/FakeTimers.h"
#include "Async/ManualExecutor.h"
#include "Models/JunkCategory.h"
#include "State/AppState.h"
#include "Support/FakeNotifications.h"
#include "Support/TempHome.h"

#include <memory>
#include <vector>

// A store in a temporary home over fake time, a manual executor and stand-ins for the engine's
// scan and clean that the test resolves; optionally launched with results an earlier run cached.
class CleanupStore {
public:
    // Whether the launch's own work (reading the cached results back, on a worker) has run.
    enum class Launch { done, pending };
    explicit CleanupStore(const QList<JunkCategory>& cachedResults = {}, Launch launch = Launch::done);
    ~CleanupStore();
    CleanupStore(const CleanupStore&) = delete;
    CleanupStore& operator=(const CleanupStore&) = delete;

    struct Scan {
        AppStateDependencies::ScanProgressHandler onProgress;
        Promise<DunlinCleanup::ScanResult> result;
    };
    struct Clean {
        QList<JunkItem> items;
        Promise<DunlinCleanup::Outcome> result;
    };

    TempHome home;
    std::vector<Scan> scans;
    std::vector<Clean> cleans;
    std::unique_ptr<AppState> store;

    // An item under the temporary home.
    JunkItem item(const QString& category, const QString& relativePath, qint64 bytes) const;
    void report(const QString& status, const QList<DunlinCleanup::FoundSection>& found);
    void finishScan(const DunlinCleanup::ScanResult& result);
    // The clean moved every item it was given except the `refused` paths.
    void finishClean(const QStringList& refused = {});
    // For a test that runs the GUI thread's and the workers' shares of a step apart.
    ManualExecutor& executor() { return *m_executor; }

private:
    std::shared_ptr<ManualExecutor> m_executor = std::make_shared<ManualExecutor>();
    std::shared_ptr<FakeClock> m_clock;
    std::shared_ptr<FakeTimers> m_timers;
    FakeNotifications m_notifications;  // scans and cleans rebuild them; never the desktop
};

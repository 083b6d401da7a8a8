#pragma once

#include "Async/FakeClock.h"
#include "Async/FakeTimers.h"
#include "Async/ManualExecutor.h"
#include "Pages/Settings/SettingsPageModel.h"
#include "State/StoreFixture.h"
#include "Support/FakeNotifications.h"

#include <QUrl>
#include <memory>
#include <vector>

// A settings page over a test store: the page's own work waits in a manual executor, its time is
// fake, and what it asks of the desktop is recorded.
class SettingsFixture : public StoreFixture {
protected:
    SettingsFixture();
    // Work still queued holds the executor through its promise: running it ends the cycle.
    ~SettingsFixture() override { executor->runAll(); }

    // A page attached to `store` with the recording dependencies.
    std::unique_ptr<SettingsPageModel> makePage(AppState& store);
    SettingsDependencies dependencies();
    // Runs the page's queued work and what it queues in turn.
    void runPage() { executor->runAll(); }
    void advance(std::chrono::milliseconds by) { clock->advance(by); }

    FakeNotifications notifications;
    std::shared_ptr<ManualExecutor> executor = std::make_shared<ManualExecutor>();
    std::shared_ptr<FakeClock> clock;
    std::shared_ptr<FakeTimers> timers;

    std::vector<bool> loginItems;
    std::vector<qint64> purges;
    bool readable = true;  // what the disk-access probe answers
    int probes = 0;
    int settingsOpened = 0;
    QStringList copies;
    QStringList revealed;
    std::vector<QUrl> opened;
    QStringList windows;
    QUrl privacyPolicy{QStringLiteral("https://example.org/privacy")};
    Updater* updater = nullptr;  // what the updates row finds
    // Runs at each login-item call, before it is recorded.
    std::function<void(bool)> onLoginItem = [](bool) {};
    std::function<void(qint64)> purge = [](qint64) {};
};

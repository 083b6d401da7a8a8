/*
 * Builds settings pages whose outside effects are replaced by recorders. dependencies() hands the
 * page a set of callbacks that write to the fixture's members, and makePage() attaches such a page
 * to a test store.
 */
#include "Pages/Settings/SettingsFixture.h"

#include "Services/DiagnosticsReport.h"
#include "Services/KeychainStore.h"

// The timers are built from the clock, so the clock must stay declared before them in the class:
// members are initialised in declaration order.
SettingsFixture::SettingsFixture()
    : clock(std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 4), QTime(12, 0), QTimeZone::utc())))
    , timers(std::make_shared<FakeTimers>(clock))
{
    // The home's in-memory keys are read now, so a page made here queues only its own work.
    KeychainStore::preload();
}

// The callbacks capture this fixture, so a page must not outlive it. They read members such as
// readable and updater at call time, which lets a test change them after the page is made.
SettingsDependencies SettingsFixture::dependencies()
{
    return {
        .executor = executor,
        .timers = timers,
        .applyLoginItem =
            [this](bool on) {
                onLoginItem(on);
                loginItems.push_back(on);
            },
        .purgeOldTrash =
            [this](qint64 days) {
                // The day count is recorded before purge runs, whatever that hook does.
                purges.push_back(days);
                purge(days);
            },
        .hasFullDiskAccess =
            [this] {
                ++probes;
                return readable;
            },
        .openFullDiskAccessSettings = [this] { ++settingsOpened; },
        .buildDiagnostics = [this] { return DiagnosticsReport::build(executor, clock); },
        .copyText = [this](const QString& text) { copies << text; },
        .revealFolder = [this](const QString& folder) { revealed << folder; },
        .openUrl = [this](const QUrl& url) { opened.push_back(url); },
        .openWindow = [this](const QString& id) { windows << id; },
        .privacyPolicy = privacyPolicy,
        .updater = [this] { return updater; },
    };
}

std::unique_ptr<SettingsPageModel> SettingsFixture::makePage(AppState& store)
{
    auto page = std::make_unique<SettingsPageModel>(dependencies());
    page->setAppState(&store);
    return page;
}

/*
 * Drives StartupTask::run with recording callbacks and checks which steps run, in what order, and
 * when the preferences are read. The callbacks append to one shared call list, and the refresh
 * step hands back a promise that the test resolves by hand. Work that follows it moves only when
 * the test drains the ManualExecutor, so the tests go run, resolve, runAll, and then look at the
 * list.
 */
#include "Async/ManualExecutor.h"
#include "StartupTask.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Records the steps in the order they run; the storage refresh ends when the test says so.
struct Recorder {
    std::shared_ptr<ManualExecutor> executor = std::make_shared<ManualExecutor>();
    std::optional<Promise<void>> refresh;
    AppPreferences prefs;
    QStringList calls;

    // The lambdas capture this, so the Recorder has to outlive the run and stay at one address.
    // The prefs step copies the field when it is called, so a change made after run() still
    // reaches it.
    StartupTask::Steps steps()
    {
        return {
            .loadKeys = [this] { calls << QStringLiteral("keys"); },
            .refreshStorage =
                [this] {
                    calls << QStringLiteral("refresh");
                    // refresh is empty until this line, so a test may resolve it only after run()
                    // has reached the refresh step.
                    refresh.emplace(executor);
                    return refresh->async();
                },
            .prefs = [this] { return prefs; },
            .reconcileLoginItem = [this](bool open) { calls << QStringLiteral("login %1").arg(open); },
            .installEngine = [this] { calls << QStringLiteral("engine"); },
            .tidyTrash = [this] { calls << QStringLiteral("tidy trash"); },
            .purgeOldTrash = [this](qint64 days) { calls << QStringLiteral("purge %1").arg(days); },
            .resyncNotifications = [this] { calls << QStringLiteral("notifications"); },
            .checkLowDisk = [this] { calls << QStringLiteral("low disk"); },
        };
    }
};

}  // namespace

TEST(ShellStartupTask, StepsFollowTheRefreshInOrder)
{
    struct Case {
        bool openAtLogin;
        bool autoCleanTrash;
        QStringList expected;
    };
    // Both flags differ between the rows: openAtLogin turns up as "login 1" or "login 0", and a
    // purge entry appears only with autoCleanTrash, between the trash tidying and the
    // notifications.
    const Case cases[] = {
        {true, false, {"keys", "refresh", "login 1", "engine", "tidy trash", "notifications", "low disk"}},
        {false, true, {"keys", "refresh", "login 0", "engine", "tidy trash", "purge 45", "notifications", "low disk"}},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        recorder.prefs.openAtLogin = c.openAtLogin;
        recorder.prefs.autoCleanTrash = c.autoCleanTrash;
        recorder.prefs.emptyTrashAgeDays = 45;
        StartupTask::run(recorder.steps());
        const QStringList started{QStringLiteral("keys"), QStringLiteral("refresh")};
        EXPECT_EQ(recorder.calls, started);
        // Drains the queue with the refresh still pending, so a step that was merely queued, not
        // held back by the refresh, would show up in the list.
        recorder.executor->runAll();
        EXPECT_EQ(recorder.calls, started) << "nothing else before the refresh ends";
        recorder.refresh->resolve();
        recorder.executor->runAll();
        EXPECT_EQ(recorder.calls, c.expected);
    }
}

TEST(ShellStartupTask, PreferencesAreReadWhenTheRefreshEnds)
{
    Recorder recorder;
    recorder.prefs.autoCleanTrash = false;
    StartupTask::run(recorder.steps());
    recorder.prefs.autoCleanTrash = true;  // turned on while the refresh ran
    recorder.prefs.emptyTrashAgeDays = 7;
    recorder.refresh->resolve();
    recorder.executor->runAll();
    EXPECT_TRUE(recorder.calls.contains(QStringLiteral("purge 7")));
}

TEST(ShellStartupTask, TheStoredAgeReachesThePurgeWhole)
{
    Recorder recorder;
    recorder.prefs.autoCleanTrash = true;
    // This is 2^32 + 7, so the low half alone still looks like a plausible age and only the full
    // number in the purge entry tells the two apart.
    recorder.prefs.emptyTrashAgeDays = 4'294'967'303;  // would read 7 if cut to 32 bits
    StartupTask::run(recorder.steps());
    recorder.refresh->resolve();
    recorder.executor->runAll();
    EXPECT_TRUE(recorder.calls.contains(QStringLiteral("purge 4294967303")));
}

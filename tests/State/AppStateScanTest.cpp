/*
 * These tests drive an AppState through cleanup scans by hand. startScan records a fake run in
 * junk.scans, a test may feed it reports through onProgress, and finishScan or failScan resolves
 * its promise and runs the pending work, after which the store's state, its saved cache and its
 * page are checked. A scan has to be started before it can be ended, because both helpers need a
 * recorded run and act on the latest one. Time is the fake clock in services, so the delayed move
 * from the overview to the cleanup page waits until a test advances it.
 */
#include "State/JunkStoreFixture.h"

#include "Services/AppLog.h"
#include "Support/QtPrinters.h"

#include <QFile>
#include <gtest/gtest.h>

using DunlinCleanup::FoundSection;
using DunlinCleanup::Progress;

namespace {

class ScanFixture : public JunkStoreFixture {
protected:
    // The sizes add up to 700 + 300 + 1000 = 2000 bytes. Repeated calls give equal lists, because
    // item() writes a file only when it is not there yet, so a test can compare the store's
    // results with a second call.
    QList<JunkCategory> twoCategories() const
    {
        return {JunkCategory{"App caches", {item("App caches", ".cache/a", 700), item("App caches", ".cache/b", 300)}},
                JunkCategory{"Developer tools", {item("Developer tools", ".cache/pip", 1000)}}};
    }
    // Dividing by 1000.0 keeps the fraction: 449 becomes 0.449 s. A whole-number division would
    // turn both 449 and 450 into 0, and the boundary cases could not be told apart.
    void advanceMs(int ms) { services.advance(ms / 1000.0); }
};

}  // namespace

TEST_F(ScanFixture, StartResetsTheReviewAndAFinishedScanKeepsItsResults)
{
    auto store = makeStore();
    // Leave traces of an earlier review, so that the start has something to clear. The sort key is
    // changed as well, as the one setting that has to survive.
    store->setQuery(QStringLiteral("old"));
    store->setOnlySelected(true);
    store->setSortKey(AppState::SortKey::name);
    store->toggle(QStringLiteral("/old/path"));
    store->setPage(Page::apps);

    store->startScan();
    EXPECT_TRUE(store->scanning());
    EXPECT_EQ(store->scanStatus(), QStringLiteral("Starting the cleanup engine"));
    EXPECT_EQ(store->scanProgress(), 0.0);
    EXPECT_TRUE(store->selected().isEmpty());
    EXPECT_EQ(store->query(), QString());
    EXPECT_FALSE(store->onlySelected());
    EXPECT_EQ(store->sortKey(), AppState::SortKey::name);  // kept across scans
    ASSERT_EQ(junk.scans.size(), 1u);

    // Only the growth is checked, so removals recorded before the scan ended do not count.
    const qsizetype resyncsBefore = notifications->removals.size();
    finishScan(twoCategories());
    EXPECT_GT(notifications->removals.size(), resyncsBefore);  // the reminders were rebuilt
    EXPECT_FALSE(store->scanning());
    EXPECT_TRUE(store->hasScanned());
    EXPECT_EQ(store->scanStatus(), QString());
    EXPECT_TRUE(store->scanFound().isEmpty());
    EXPECT_EQ(store->lastScanDate(), std::optional(services.now()));
    EXPECT_EQ(store->scanResults(), twoCategories());
    EXPECT_EQ(store->focusedCategory(), std::optional(QStringLiteral("App caches")));
    // Developer tools start unticked; the selection holds path texts.
    EXPECT_EQ(sorted(store->selected()), (QStringList{home.path(".cache/a"), home.path(".cache/b")}));
    // The cleanable figure covers unticked items too: 700 + 300 from the selected caches and 1000
    // from Developer tools.
    EXPECT_EQ(store->storage().cleanableBytes, 2000);
    EXPECT_EQ(Persistence::load<QList<JunkCategory>>(QStringLiteral("scanResults"), 60), std::optional(twoCategories()));
    EXPECT_EQ(Persistence::load<StorageSummary>(QStringLiteral("storage"), 60)->cleanableBytes, 2000);
    EXPECT_EQ(Persistence::load<QDateTime>(QStringLiteral("lastScanDate"), 60), std::optional(services.now()));

    // Five seconds is far beyond the 450 ms wait that the page switch test pins down, so a switch
    // still to come would have happened by now.
    services.advance(5);
    EXPECT_EQ(store->page(), Page::apps);  // started elsewhere: no switch
}

TEST_F(ScanFixture, ProgressReportsAreMirroredAndAnEmptyStatusKeepsTheLine)
{
    auto store = makeStore();
    store->startScan();
    const QList<FoundSection> one{{"System", 10, 1}};
    const QList<FoundSection> two{{"System", 10, 1}, {"Browsers", 40, 3}};
    // The status is the line expected on the store after the report, which differs from the text
    // sent when that text is empty.
    struct Case {
        Progress report;
        QString status;
    };
    // The order matters, since the reports go to one running scan and each case builds on the one
    // before. The second sends no text at 0.5 and still expects the line from the first, while the
    // fraction and the found sections are replaced every time.
    const Case cases[] = {
        {{0.125, "System caches", one}, "System caches"},
        {{0.5, "", two}, "System caches"},
        {{0.97, "Reviewing results", two}, "Reviewing results"},
        {{1.0, "", two}, "Reviewing results"},
    };
    for (const Case& c : cases) {
        // The handler is called directly and no pending work is run afterwards, so the store has
        // to take over a report within the call.
        junk.scans.back().onProgress(c.report);
        EXPECT_EQ(store->scanProgress(), c.report.fraction);
        EXPECT_EQ(store->scanFound(), c.report.found);
        EXPECT_EQ(store->scanStatus(), c.status);
    }
}

TEST_F(ScanFixture, StartWhileRunningChangesNothing)
{
    auto store = makeStore();
    store->startScan();
    junk.scans.back().onProgress({0.3, "Browsers", {}});
    // The second start must not record another run, ask the first one to stop, or put the status
    // and progress back to their starting values.
    store->startScan();
    EXPECT_EQ(junk.scans.size(), 1u);
    EXPECT_FALSE(junk.scans.front().stop.stop_requested());
    EXPECT_EQ(store->scanStatus(), QStringLiteral("Browsers"));
    EXPECT_EQ(store->scanProgress(), 0.3);
}

TEST_F(ScanFixture, PageSwitchFromTheOverviewAfterTheWait)
{
    // The wait is counted from the end of the scan. Without a visit the user stays on the overview
    // throughout.
    struct Case {
        const char* name;
        std::optional<Page> visitDuringWait;
        int waitMs;
        Page expected;
    };
    // The first two cases fix the limit to the millisecond: nothing at 449, the switch at 450. The
    // last two show that the page is judged when the wait ends, so leaving the overview does not
    // by itself call the switch off.
    const Case cases[] = {
        {"just before the time", std::nullopt, 449, Page::dashboard},
        {"at the time", std::nullopt, 450, Page::cleanup},
        {"user left the overview", Page::files, 1000, Page::files},
        {"user left and came back", Page::dashboard, 450, Page::cleanup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is new for each case, while the list of fake runs keeps growing. finishScan
        // still reaches the right run because it takes the last one.
        auto store = makeStore();
        store->setPage(Page::dashboard);
        store->startScan();
        finishScan(twoCategories());
        if (c.visitDuringWait) {
            // Going through another page first makes the return to the overview a real change of
            // page.
            store->setPage(Page::apps);
            store->setPage(*c.visitDuringWait);
        }
        advanceMs(c.waitMs);
        EXPECT_EQ(store->page(), c.expected);
    }
}

TEST_F(ScanFixture, StartedElsewhereNeverSwitchesEvenOnTheOverviewLater)
{
    auto store = makeStore();
    store->setPage(Page::cleanup);
    store->startScan();
    // The user is on the overview when the scan ends, but the scan was started on the cleanup
    // page, and the starting page is what decides.
    store->setPage(Page::dashboard);
    finishScan(twoCategories());
    advanceMs(2000);
    EXPECT_EQ(store->page(), Page::dashboard);
}

TEST_F(ScanFixture, EmptyResultStillFinishesAndSwitches)
{
    // No page is set here: a new store opens on the overview, so this scan counts as started there
    // and the switch at the end can happen.
    auto store = makeStore();
    store->startScan();
    finishScan({});
    EXPECT_TRUE(store->hasScanned());
    EXPECT_TRUE(store->scanResults().isEmpty());
    EXPECT_FALSE(store->focusedCategory());
    EXPECT_TRUE(store->selected().isEmpty());
    EXPECT_EQ(store->storage().cleanableBytes, 0);
    // An empty result is saved as an empty list, unlike a cancelled or failed scan, which leaves
    // no entry at all.
    EXPECT_EQ(Persistence::load<QList<JunkCategory>>(QStringLiteral("scanResults"), 60), std::optional(QList<JunkCategory>{}));
    advanceMs(450);
    EXPECT_EQ(store->page(), Page::cleanup);
}

TEST_F(ScanFixture, ANewStartOrACancelEndsTheWaitAtOnce)
{
    for (const bool byNewScan : {true, false}) {
        SCOPED_TRACE(byNewScan ? "new scan" : "cancel");
        auto store = makeStore();
        store->setPage(Page::dashboard);
        store->startScan();
        finishScan(twoCategories());
        // This stops inside the 450 ms wait with 350 ms left, so the switch checked below can only
        // come from the new start or the cancel.
        advanceMs(100);
        if (byNewScan)
            store->startScan();
        else
            store->cancelScan();
        EXPECT_EQ(store->page(), Page::cleanup);
        EXPECT_EQ(store->scanning(), byNewScan);
        // The timer of the ended wait does not fire again later.
        store->setPage(Page::dashboard);
        // The remaining 350 ms pass here, so a timer left running would move the page. In the new
        // scan case the second run is never finished, so it cannot cause a switch either.
        advanceMs(1000);
        EXPECT_EQ(store->page(), Page::dashboard);
    }
}

// The earlier scan leaves the overview at once, so the new one was not started there: going back to
// the overview while it runs must not be undone by its end.
TEST_F(ScanFixture, AScanStartedDuringTheWaitIsNotCountedAsStartedOnTheOverview)
{
    auto store = makeStore();
    store->setPage(Page::dashboard);
    store->startScan();
    finishScan(twoCategories());
    advanceMs(100);
    store->startScan();
    EXPECT_EQ(store->page(), Page::cleanup);
    store->setPage(Page::dashboard);
    finishScan(twoCategories());
    advanceMs(1000);
    EXPECT_EQ(store->page(), Page::dashboard);
}

TEST_F(ScanFixture, CancelDuringTheRunKeepsProgressAndIgnoresTheLateResult)
{
    auto store = makeStore();
    store->startScan();
    junk.scans.back().onProgress({0.4, "Browsers", {{"Browsers", 5, 1}}});
    store->cancelScan();
    EXPECT_FALSE(store->scanning());
    EXPECT_TRUE(junk.scans.back().stop.stop_requested());
    EXPECT_EQ(store->scanProgress(), 0.4);
    EXPECT_EQ(store->scanStatus(), QStringLiteral("Browsers"));
    EXPECT_EQ(store->scanFound().size(), 1);

    // A stop request does not prevent a run from delivering results. If the store took them, they
    // would show up in its results, in the cache and as a switch to the cleanup page.
    finishScan(twoCategories());  // the run ended with results anyway
    EXPECT_FALSE(store->hasScanned());
    EXPECT_TRUE(store->scanResults().isEmpty());
    EXPECT_FALSE(store->scanError());
    EXPECT_FALSE(Persistence::load<QList<JunkCategory>>(QStringLiteral("scanResults"), 60));
    advanceMs(1000);
    EXPECT_EQ(store->page(), Page::dashboard);
}

TEST_F(ScanFixture, CancelWhenIdleChangesNothing)
{
    auto store = makeStore();
    store->startScan();
    finishScan(twoCategories());
    // The wait has to run out first. A cancel during it would switch the page at once, which is
    // not the idle case tested here.
    advanceMs(450);
    store->setPage(Page::dashboard);
    store->cancelScan();
    EXPECT_FALSE(store->scanning());
    EXPECT_TRUE(store->hasScanned());
    EXPECT_EQ(store->scanResults(), twoCategories());
    EXPECT_EQ(store->page(), Page::dashboard);
}

TEST_F(ScanFixture, FailureKeepsItsTextAndLogsItUntilTheNextStart)
{
    auto store = makeStore();
    const qint64 cleanableBefore = store->storage().cleanableBytes;
    store->startScan();
    // This is a Failure, unlike the Cancelled value in the last test, so it has to appear as the
    // scan error and in the log, though not as a toast.
    failScan({DunlinCleanup::Failure::noPreview});
    const QString text = DunlinCleanup::description(DunlinCleanup::Failure::noPreview);
    EXPECT_EQ(store->scanError(), std::optional(text));
    EXPECT_FALSE(store->scanning());
    EXPECT_FALSE(store->hasScanned());
    EXPECT_EQ(store->scanStatus(), QString());
    EXPECT_FALSE(store->lastScanDate());
    EXPECT_EQ(store->storage().cleanableBytes, cleanableBefore);
    EXPECT_FALSE(Persistence::load<QList<JunkCategory>>(QStringLiteral("scanResults"), 60));
    EXPECT_FALSE(store->toast());

    // Flush before reading, so that the line is in the file when it is opened.
    AppLog::flush();
    QFile log(AppLog::filePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains(("[scan] cleanup scan failed: " + text).toUtf8()));

    advanceMs(1000);
    EXPECT_EQ(store->page(), Page::dashboard);
    store->startScan();
    EXPECT_FALSE(store->scanError());
}

TEST_F(ScanFixture, ACancelledRunThatWeDidNotCancelEndsQuietly)
{
    auto store = makeStore();
    store->startScan();
    // The run reports Cancelled although cancelScan was not called. The store has to leave the
    // scanning state, but count this neither as an error nor as a finished scan.
    failScan({DunlinCleanup::Cancelled{}});
    EXPECT_FALSE(store->scanning());
    EXPECT_FALSE(store->scanError());
    EXPECT_FALSE(store->hasScanned());
}

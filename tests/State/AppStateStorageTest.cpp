/*
 * These tests check where the store's storage figures come from. A refresh shows the capacity
 * figures at once; then it either measures, when forced or when nothing is cached, or rescales the
 * cached categories to the space now in use. A test sets services.capacities and
 * services.measured, starts a refresh and calls runPending to let the queued work end. Cache files
 * have to be written before makeStore, because the store takes its starting figures from them. The
 * last test does the same for the activity list and the weekly total.
 */
#include "State/StoreFixture.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

using nlohmann::json;

namespace {

// The 64-bit type matters: 1000 * GB is 10^12, far more than a 32-bit integer holds.
constexpr qint64 GB = 1'000'000'000;

// The four categories get the same figure, so a test of the rescaling needs just one expected
// value for all of them.
json summary(qint64 total, qint64 used, qint64 cleanable, qint64 eachCategory)
{
    return {{"totalBytes", total}, {"usedBytes", used}, {"cleanableBytes", cleanable}, {"systemBytes", eachCategory},
            {"appsBytes", eachCategory}, {"mediaBytes", eachCategory}, {"documentsBytes", eachCategory}};
}

// The categories add up to the used figure, 50 + 100 + 200 + 100 = 450 GB. The total of 900 GB
// differs from the 1000 GB capacity set in the tests, which shows whether a figure was measured or
// came from the capacities.
StorageSummary measuredSummary()
{
    StorageSummary s;
    s.totalBytes = 900 * GB;
    s.usedBytes = 450 * GB;
    s.cleanableBytes = 0;
    s.systemBytes = 50 * GB;
    s.appsBytes = 100 * GB;
    s.mediaBytes = 200 * GB;
    s.documentsBytes = 100 * GB;
    return s;
}

}  // namespace

TEST_F(StoreFixture, TheCapacityFiguresLeaveOutTheReservedBlocks)
{
    // The order is total, available, reserved. Used space is 1000 - 400 - 100 = 500 GB, and with
    // the reserve left out the user's capacity is 900 GB, of which 400 GB are free.
    services.capacities = {1000 * GB, 400 * GB, 100 * GB};
    services.measured = measuredSummary();
    auto store = makeStore();
    store->refreshStorage(false);
    EXPECT_EQ(store->storage().usedBytes, 500 * GB);
    EXPECT_EQ(store->storage().reservedBytes, 100 * GB);
    EXPECT_EQ(userCapacity(store->storage()) - store->storage().usedBytes, 400 * GB);
    services.runPending();
}

TEST_F(StoreFixture, FirstRefreshWithoutCachedFiguresMeasures)
{
    services.capacities = {1000 * GB, 400 * GB};
    services.measured = measuredSummary();
    auto store = makeStore();
    QSignalSpy storageChanged(store.get(), &AppState::storageChanged);

    bool done = false;
    // The flag tells when the returned future completes: not with the early capacity figures, but
    // after the queued measurement has run.
    store->refreshStorage(false).then([&] { done = true; });
    // The capacity figures show at once, before the measurement ends.
    EXPECT_EQ(store->storage().totalBytes, 1000 * GB);
    EXPECT_EQ(store->storage().usedBytes, 600 * GB);
    EXPECT_EQ(storageChanged.count(), 1);
    EXPECT_FALSE(done);

    services.runPending();
    EXPECT_TRUE(done);
    EXPECT_EQ(services.measurements, 1);
    const StorageSummary& s = store->storage();
    EXPECT_EQ(s.totalBytes, 900 * GB);
    EXPECT_EQ(s.usedBytes, 450 * GB);
    EXPECT_EQ(s.systemBytes, 50 * GB);
    EXPECT_EQ(s.documentsBytes, 100 * GB);
    EXPECT_EQ(store->lastStorageRefresh(), services.now());
    EXPECT_EQ(Persistence::load<StorageSummary>(QStringLiteral("storage"), 60)->mediaBytes, 200 * GB);
}

TEST_F(StoreFixture, RefreshAfterCachedFiguresRescalesWithoutMeasuring)
{
    struct Case {
        qint64 eachCategory;
        qint64 total, available;
        qint64 expectedEach;
    };
    // In the first case the cached categories add up to 400 GB and 1000 - 500 = 500 GB are now in
    // use, so each becomes 100 * 500 / 400 = 125 GB. The base is the sum of the categories, not
    // the cached used figure of 5 bytes.
    const std::vector<Case> cases{
        {100 * GB, 1000 * GB, 500 * GB, 125 * GB},
        {0, 1000 * GB, 500 * GB, 0},             // nothing to scale stays nothing
        {100 * GB, 100 * GB, 300 * GB, 0},       // available above total: used counts 0
    };
    for (const auto& c : cases) {
        // Each case gets its own home before its cache is written, so figures saved by the
        // previous case are not read back.
        TempHome caseHome;
        writeCache("storage", summary(10, 5, 7 * GB, c.eachCategory), 60);
        services.capacities = {c.total, c.available};
        auto store = makeStore();
        // A refresh time right after launch proves that the cached figures were loaded. Without
        // them the refresh would measure instead of rescaling.
        ASSERT_TRUE(store->lastStorageRefresh());
        bool done = false;
        store->refreshStorage(false).then([&] { done = true; });
        services.runPending();
        EXPECT_TRUE(done);
        EXPECT_EQ(services.measurements, 0);
        const StorageSummary& s = store->storage();
        for (qint64 value : {s.systemBytes, s.appsBytes, s.mediaBytes, s.documentsBytes})
            EXPECT_EQ(value, c.expectedEach) << c.eachCategory;
        // The cleanable figure is not part of the rescaling and keeps its cached value.
        EXPECT_EQ(s.cleanableBytes, 7 * GB);
        EXPECT_EQ(store->lastStorageRefresh(), services.now());
    }
}

TEST_F(StoreFixture, ForcedRefreshMeasuresAndKeepsTheCleanableFigure)
{
    // The cached cleanable figure is 0, so the 330 expected after launch can only come from the
    // size of the saved scan item.
    writeCache("storage", summary(10, 5, 0, 1), 60);
    // The file has to exist, since a launch sets aside saved items that are gone and the 330 bytes
    // would go with them.
    const std::string item = QUrl::fromLocalFile(home.write(QStringLiteral("a"), "x")).toString().toStdString();
    writeCache("scanResults", json::array({{{"id", "User essentials"}, {"items", json::array({
        {{"path", item}, {"name", "a"}, {"category", "User essentials"}, {"sizeBytes", 330},
         {"fileCount", 1}, {"sizeKnown", true}}})}}}), 60);
    services.measured = measuredSummary();
    services.measured.cleanableBytes = 5;  // the measurement's own figure is never taken
    auto store = makeStore();
    ASSERT_EQ(store->storage().cleanableBytes, 330);
    store->refreshStorage(true);
    services.runPending();
    EXPECT_EQ(services.measurements, 1);
    EXPECT_EQ(store->storage().cleanableBytes, 330);
    EXPECT_EQ(store->storage().appsBytes, 100 * GB);
    // The save keeps the scan results beside the figures.
    EXPECT_EQ(Persistence::load<QList<JunkCategory>>(QStringLiteral("scanResults"), 60)->size(), 1);
}

TEST_F(StoreFixture, OverviewRefreshRunsOneAtATime)
{
    services.measured = measuredSummary();
    auto store = makeStore();
    QSignalSpy refreshing(store.get(), &AppState::refreshingStorageChanged);
    store->refreshOverview();
    EXPECT_TRUE(store->refreshingStorage());
    store->refreshOverview();  // a second press while the first runs
    services.runPending();
    EXPECT_EQ(services.measurements, 1);
    EXPECT_FALSE(store->refreshingStorage());
    // One change to true and one back to false; the second press adds none.
    EXPECT_EQ(refreshing.count(), 2);
}

TEST_F(StoreFixture, MeasurementThatEndsAfterTheStoreWentIsDropped)
{
    services.measured = measuredSummary();
    auto store = makeStore();
    store->refreshStorage(true);
    // The store goes while its measurement is still queued, and runPending then completes that
    // work with no store left to receive it.
    store.reset();
    services.runPending();
    EXPECT_FALSE(QFileInfo::exists(cacheFile("storage")));
}

TEST_F(StoreFixture, WeekFreedCountsTheLastSevenDaysAndUndoEntries)
{
    const QDateTime now = services.now();
    auto event = [](const char* id, const QDateTime& date, std::optional<qint64> bytes) {
        return json{{"id", id}, {"title", "t"}, {"subtitle", "s"}, {"icon", "trash"}, {"date", Json::formatDate(date).toStdString()},
                    {"bytesFreed", bytes ? json(*bytes) : json()}};
    };
    // The sum is 1000 - 300 + 0 = 700. Seven days are 7 * 86,400 = 604,800 seconds, and the 50,000
    // of the entry just outside would be plain to see if it were counted.
    auto activity = json::array({
        event("a", now.addSecs(-604'800), 1000),       // exactly seven days ago: counts
        event("b", now.addSecs(-604'801), 50'000),     // a second older: does not
        event("c", now.addSecs(-3600), -300),          // an Undo lowers the figure
        event("d", now, std::nullopt),                 // no figure counts 0
    });
    // The helper writes a null for a missing figure. Removing the key from the fourth entry tests
    // a record that lacks the field altogether.
    activity[3].erase("bytesFreed");
    writeCache("activity", activity, 60);
    auto store = makeStore();
    EXPECT_EQ(store->weekFreedBytes(), 700);
}

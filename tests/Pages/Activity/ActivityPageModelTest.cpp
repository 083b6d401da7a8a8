/*
 * Checks the texts, tones and rows the activity page's model derives from a storage summary, a
 * history and a list of volumes. A test prepares the fixture's store, engineRuns and volumes,
 * builds a PageUnderTest over them and reads the model. Work the page asks for waits until
 * runAll(), so the state before a load and the state after it can both be read, and the inputs
 * have to be in place by then. Two tests near the end use a bare model without a store, for
 * hovering and for the values shown when there is no data.
 */
#include "ActivityFixture.h"
#include "Pages/Activity/ActivityPageModel.h"
#include "Services/ActivityLog.h"
#include "Support/QtPrinters.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gmock/gmock.h>

namespace {

// A fixed UTC instant, so the order of entries never depends on the day or the time zone of the
// run.
const QDateTime monday(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc());

// Hours after `monday`: at(2) is 12:00 UTC the same day. A larger number is a newer entry, which
// the feed puts higher.
QDateTime at(int hours) { return monday.addSecs(qint64(hours) * 3600); }

// Reads one role down all rows, so that a whole column can be compared with one literal. Values
// pass through QVariant::toString(), so a bool reads "true" or "false" and an invalid value reads
// "".
QStringList column(const KeyedListModel& list, const QByteArray& role)
{
    QStringList out;
    for (int row = 0; row < list.rowCount(); ++row)
        out << list.value(row, role).toString();
    return out;
}

// The page's model over the test's store, its lists checked as they change.
struct PageUnderTest {
    // The testers below are member initialisers, so they are attached before this body runs and
    // also see the first fill of the lists. The sources go in before the store, so they are there
    // once the model has a store to load from.
    PageUnderTest(AppState* store, const ActivityPageModel::Sources& sources)
    {
        model.setSources(sources);
        model.setAppState(store);
    }
    // Has to stay above the testers: members are built in this order and destroyed in reverse, so
    // each tester goes before the list it watches.
    ActivityPageModel model;
    // Fatal ends the process at the first breach of the item model rules, such as an insertion
    // announced with the wrong range, in whichever test caused it.
    QAbstractItemModelTester segments{model.segments(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester volumes{model.volumes(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester stats{model.stats(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester feed{model.feed(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};

class ActivityPageModelTest : public ActivityFixture {};

}  // namespace

TEST_F(ActivityPageModelTest, TheHealthStripFollowsTheSummary)
{
    // The four categories add up to 210 GB of the 425 GB used. The rest belongs to no segment, and
    // no segment is made up for it.
    store = storeWith({.totalBytes = 500'000'000'000, .usedBytes = 425'000'000'000, .systemBytes = 60'000'000'000,
                       .appsBytes = 100'000'000'000, .mediaBytes = 50'000'000'000, .documentsBytes = 0});
    PageUnderTest page(store.get(), sources());
    ActivityPageModel& model = page.model;
    EXPECT_EQ(model.healthLabel(), "Attention");
    EXPECT_EQ(model.healthMessage(), "Free space is getting low.");
    EXPECT_EQ(model.healthTone(), "amber");
    // 500 GB less 425 GB leaves 75 GB, and 425 / 500 gives the 85% and the ring's 0.85. These
    // headline figures carry no decimals, while the segment sizes carry one.
    EXPECT_EQ(model.freeText(), "75 GB");
    EXPECT_EQ(model.ofTotalText(), "free of 500 GB");
    EXPECT_EQ(model.usedPercentText(), "85%");
    EXPECT_DOUBLE_EQ(model.ringFraction(), 0.85);
    EXPECT_EQ(column(*model.segments(), "label"), (QStringList{"Apps", "Media", "Documents", "System"}));
    EXPECT_EQ(column(*model.segments(), "sizeText"), (QStringList{"100.0 GB", "50.0 GB", "0 B", "60.0 GB"}));
    EXPECT_EQ(column(*model.segments(), "tone"), (QStringList{"blue", "accent", "amber", "green"}));
    // Each bar is a share of the total and not of the used space: apps are 100 / 500 = 0.2.
    // Documents keeps its place at 0.0, so fractions, tones and segments match by index.
    EXPECT_EQ(model.barFractions(), (QVariantList{0.2, 0.1, 0.0, 0.12}));
    EXPECT_EQ(model.barTones(), (QStringList{"blue", "accent", "amber", "green"}));
}

TEST_F(ActivityPageModelTest, ShowsTheStoredHistoryAtOnceThenTheMergedOne)
{
    // The stored entries are at hours 2 and 0 and the engine's at 3 and 1, so the merged order has
    // to interleave the two lists; appending one to the other would give a different feed.
    store = storeWith({}, {event("ours", TkIcon::sparkles, at(2), 1'200'000, "Cleaned junk"),
                           event("removed", TkIcon::trash, at(0), 800'000, "Removed large files")});
    engineRuns = {event("optimize-1", TkIcon::zap, at(1), std::nullopt, "Optimized system"),
                      event("scan-1", TkIcon::rotate, at(3), 0, "Scan")};
    PageUnderTest page(store.get(), sources());
    ActivityPageModel& model = page.model;

    // The store's list from launch shows while the page's request merges in the engine's runs.
    EXPECT_EQ(model.feedState(), "list");
    EXPECT_EQ(column(*model.feed(), "eventId"), (QStringList{"ours", "removed"}));
    // 1.2 MB and 0.8 MB make 2 MB. The last count is 0 here and becomes 1 once optimize-1 is
    // merged in; the scan adds to none of the counts.
    EXPECT_EQ(column(*model.stats(), "value"), (QStringList{"2 MB", "1", "1", "0"}));
    runAll();
    EXPECT_EQ(model.feedState(), "list");
    EXPECT_EQ(column(*model.feed(), "eventId"), (QStringList{"scan-1", "ours", "optimize-1", "removed"}));
    EXPECT_EQ(column(*model.feed(), "title"), (QStringList{"Scan", "Cleaned junk", "Optimized system", "Removed large files"}));
    EXPECT_EQ(column(*model.feed(), "tone"), (QStringList{"teal", "green", "amber", "rose"}));
    // An unknown amount (optimize-1, nullopt) and a known zero (scan-1) both give an empty text.
    EXPECT_EQ(column(*model.feed(), "freedText"), (QStringList{"", "+1.2 MB", "", "+800.0 KB"}));
    EXPECT_EQ(column(*model.feed(), "divided"), (QStringList{"true", "true", "true", "false"}));
    EXPECT_EQ(column(*model.feed(), "symbol"), (QStringList{"arrow.counterclockwise", "sparkles", "bolt", "trash"}));

    EXPECT_EQ(column(*model.stats(), "value"), (QStringList{"2 MB", "1", "1", "1"}));
    // A count of 1 takes the singular caption; zero takes the plural, as LoadingThenEmpty shows.
    EXPECT_EQ(column(*model.stats(), "caption"),
              (QStringList{"across all actions", "cleanup session", "application uninstalled", "tune-up run"}));
    EXPECT_EQ(model.reclaimedText(), "2 MB reclaimed");
}

TEST_F(ActivityPageModelTest, LoadingThenEmpty)
{
    store = storeWith();
    PageUnderTest page(store.get(), sources());
    // With no stored entries the feed can't tell yet whether the history is empty, so it reads
    // "loading" until the request has run.
    EXPECT_EQ(page.model.feedState(), "loading");
    EXPECT_EQ(column(*page.model.stats(), "value"), (QStringList{"0 B", "0", "0", "0"}));
    EXPECT_EQ(column(*page.model.stats(), "caption"),
              (QStringList{"across all actions", "cleanup sessions", "applications uninstalled", "tune-up runs"}));
    EXPECT_EQ(page.model.reclaimedText(), "");
    runAll();
    EXPECT_EQ(page.model.feedState(), "empty");
    EXPECT_EQ(page.model.feed()->rowCount(), 0);
}

TEST_F(ActivityPageModelTest, ARecordedEntryReplacesTheMergedListUntilTheNextVisit)
{
    store = storeWith({.totalBytes = 1'000'000'000, .usedBytes = 100'000'000});
    engineRuns = {event("clean-engine", TkIcon::sparkles, at(0))};
    PageUnderTest page(store.get(), sources());
    runAll();
    // Makes sure the engine's run was on screen before the clean, so that its absence afterwards
    // means it was replaced.
    ASSERT_EQ(column(*page.model.feed(), "eventId"), QStringList{"clean-engine"});

    // A clean records its entry and the store publishes the stored history, without the engine's runs.
    cleanOneFile(*store, 3'000'000);
    EXPECT_EQ(column(*page.model.feed(), "title"), QStringList{"Cleaned junk"});
    EXPECT_EQ(column(*page.model.stats(), "value"), (QStringList{"3 MB", "1", "0", "0"}));
    EXPECT_EQ(page.model.reclaimedText(), "3 MB reclaimed");

    // A second model over the same store stands for the next visit: its request merges the
    // engine's runs in again. The count of cleans goes to 2 while the sum stays at 3 MB, because
    // the engine's run has no freed amount. It comes last, being older than the clean just
    // recorded.
    PageUnderTest again(store.get(), sources());
    runAll();
    EXPECT_EQ(column(*again.model.feed(), "eventId").last(), "clean-engine");
    EXPECT_EQ(column(*again.model.stats(), "value"), (QStringList{"3 MB", "2", "0", "0"}));
}

TEST_F(ActivityPageModelTest, VolumesAreReadOffTheGuiThreadAndShownFromTwo)
{
    store = storeWith();
    // The first volume uses 1.5 GB less 300 MB = 1.2 GB, so 80%, shown as "1 GB" of "2 GB" after
    // rounding to whole units. The second has nothing available and reads 100%, in rose.
    volumes = {{.mountPath = "/", .name = "System", .filesystem = "ext4", .totalBytes = 1'500'000'000, .availableBytes = 300'000'000},
                   {.mountPath = "/media/usb", .name = "USB", .filesystem = "vfat", .totalBytes = 999, .availableBytes = 0,
                    .isRemovable = true}};
    PageUnderTest page(store.get(), sources());
    EXPECT_FALSE(page.model.showsVolumes());  // nothing read yet
    runAll();
    ASSERT_TRUE(page.model.showsVolumes());
    EXPECT_EQ(page.model.volumeCountText(), "2");
    const KeyedListModel& rows = *page.model.volumes();
    EXPECT_EQ(column(rows, "mountPath"), (QStringList{"/", "/media/usb"}));
    EXPECT_EQ(column(rows, "badgeText"), (QStringList{"startup", "external"}));
    EXPECT_EQ(column(rows, "percentText"), (QStringList{"80", "100"}));
    EXPECT_EQ(column(rows, "tone"), (QStringList{"green", "rose"}));
    EXPECT_EQ(column(rows, "usedText"), (QStringList{"1 GB", "999 B"}));
    EXPECT_EQ(column(rows, "ofTotalText"), (QStringList{"of 2 GB", "of 999 B"}));
    EXPECT_EQ(column(rows, "freeText"), (QStringList{"300 MB free", "0 B free"}));

    // Declared before `alone`, so the model is destroyed before the store it points at.
    const auto single = storeWith();
    volumes = {volumes.front()};
    PageUnderTest alone(single.get(), sources());
    runAll();
    // The strip needs two volumes, but the single one still has its row in the list.
    EXPECT_FALSE(alone.model.showsVolumes());
    EXPECT_EQ(alone.model.volumes()->rowCount(), 1);
}

TEST(ActivityPageModel, OnlyTheRowUnderThePointerIsHighlighted)
{
    ActivityPageModel model;
    QSignalSpy changes(&model, &ActivityPageModel::hoveringIdChanged);
    model.hoverEntered("a");
    model.hoverEntered("b");  // the pointer reached the next row before leaving the first
    model.hoverLeft("a");
    EXPECT_EQ(model.hoveringId(), "b");
    model.hoverLeft("b");
    EXPECT_EQ(model.hoveringId(), "");
    // Three changes for four calls: to "a", to "b" and to "". Leaving "a" while "b" is highlighted
    // changes nothing and sends no signal.
    EXPECT_EQ(changes.count(), 3);
}

TEST(ActivityPageModel, WithoutAStoreEverythingReadsEmpty)
{
    ActivityPageModel model;
    EXPECT_EQ(model.healthLabel(), "Good");
    EXPECT_EQ(model.freeText(), "0 B");
    EXPECT_EQ(model.usedPercentText(), "0%");
    // Without a store nothing has been requested, so the feed is "empty" and not "loading". The
    // four stat cards stay, and the percentage reads 0% although there is no total to divide by.
    EXPECT_EQ(model.feedState(), "empty");
    EXPECT_EQ(model.stats()->rowCount(), 4);
    EXPECT_FALSE(model.showsVolumes());
}

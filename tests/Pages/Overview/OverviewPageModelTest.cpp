/*
 * Tests the model behind the overview page: the stat cards, the chart values, the recent entries,
 * the refresh button and the texts in the UI language. Most tests launch a store with cached
 * figures through storeWith(), put an Overview over it and read its lists by row and role. The
 * disk measurement and the engine's history stay pending until a test finishes them, so the states
 * in between can be checked too.
 */
#include "OverviewFixture.h"
#include "Pages/Overview/OverviewPageModel.h"
#include "Support/QtPrinters.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gmock/gmock.h>

namespace {

using Cached = OverviewFixture::Cached;

// A fixed local time, so that the order and age of entries do not depend on when the tests run.
QDateTime at(int day, int hour, int minute = 0) { return QDateTime(QDate(2026, 3, day), QTime(hour, minute)); }

// Entries run from newest to oldest, one minute apart: 11:50, 11:49 and so on. The ids count up
// from 0 in every call, so a longer history contains the ids of a shorter one, which the merge
// test relies on. Counts above 51 would make the minute negative and the time invalid.
QList<ActivityEvent> history(int count)
{
    QList<ActivityEvent> events;
    for (int i = 0; i < count; ++i)
        events << OverviewFixture::event(QString::number(i), TkIcon::sparkles, 1'000, at(4, 11, 50 - i));
    return events;
}

// A model over the store, with every list checked as it changes.
struct Overview {
    // The testers are member initialisers and so are in place before this body runs: they also
    // watch the lists while the store first fills them.
    explicit Overview(AppState* store) { model.setAppState(store); }

    // Everything is read as text, so a boolean role comes out as "true" or "false".
    QStringList column(KeyedListModel* list, const QByteArray& role) const
    {
        QStringList values;
        for (int row = 0; row < list->rowCount(); ++row)
            values << list->value(row, role).toString();
        return values;
    }

    // Must stay ahead of the testers, which take its lists when they are built and are destroyed
    // before it.
    OverviewPageModel model;
    // Fatal aborts the run at the very change that breaks the item model's rules, not at some
    // later expectation.
    QAbstractItemModelTester statsTester{model.stats(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester slicesTester{model.slices(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester activityTester{model.activity(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};

// GoogleTest does not let TEST and TEST_F share a suite name, so the tests without a fixture use
// OverviewPageRules.
class OverviewPageModelTest : public OverviewFixture {};

}  // namespace

TEST(OverviewPageRules, ActivityTintsGoByTheEntry)
{
    EXPECT_EQ(OverviewPageModel::activitySlot(TkIcon::sparkles), 1);
    EXPECT_EQ(OverviewPageModel::activitySlot(TkIcon::zap), 2);
    EXPECT_EQ(OverviewPageModel::activitySlot(TkIcon::trash), 4);
    EXPECT_EQ(OverviewPageModel::activitySlot(TkIcon::folder), 0);
}

TEST(OverviewPageRules, LastScanIsCountedBackInTheUiLanguage)
{
    // The present is passed in, which fixes the ages: 10:00 to 12:00 is two hours, and noon on the
    // 1st to noon on the 4th is three days.
    const QDateTime now = at(4, 12);
    EXPECT_EQ(OverviewPageModel::lastScanLabel(std::nullopt, now, "en"), "No scans yet");
    EXPECT_EQ(OverviewPageModel::lastScanLabel(at(4, 10), now, "en"), "2 hr. ago");
    EXPECT_EQ(OverviewPageModel::lastScanLabel(at(1, 12), now, "en"), "3 days ago");
    EXPECT_EQ(OverviewPageModel::lastScanLabel(at(4, 10), now, "de"), "vor 2 Std.");
}

TEST_F(OverviewPageModelTest, StatsFollowTheStorageFigures)
{
    // In the first case 361.8 of 512 GB is 70.7%, shown as 71%, and 150.2 GB is left. In the last
    // case the disk is over-full and the cleanable figure negative: the share stays at 250%, but
    // free and cleanable both stop at 0 B, and the card asks for a scan as it does for zero.
    const struct {
        StorageSummary storage;
        QStringList values;
        QStringList deltas;
        QStringList up;
    } cases[] = {
        {{.totalBytes = 512'000'000'000, .usedBytes = 361'800'000'000, .cleanableBytes = 1},
         {"71%", "150.2 GB", "1 B", "0"},
         {"362 GB", "of 512.0 GB", "ready to free", "recent actions"},
         {"false", "true", "true", "true"}},
        {{}, {"0%", "0 B", "0 B", "0"}, {"0 B", "of 0 B", "run a scan", "recent actions"}, {"false", "true", "false", "true"}},
        {{.totalBytes = 100, .usedBytes = 250, .cleanableBytes = -4},
         {"250%", "0 B", "0 B", "0"},
         {"250 B", "of 100 B", "run a scan", "recent actions"},
         {"false", "true", "false", "true"}},
    };
    for (const auto& c : cases) {
        const auto store = storeWith(Cached{.storage = c.storage, .activity = QList<ActivityEvent>{}});
        Overview view(store.get());
        EXPECT_EQ(view.column(view.model.stats(), "title"), QStringList({"Storage Used", "Free Space", "Cleanable", "Activity"}));
        EXPECT_EQ(view.column(view.model.stats(), "value"), c.values);
        EXPECT_EQ(view.column(view.model.stats(), "delta"), c.deltas);
        EXPECT_EQ(view.column(view.model.stats(), "deltaUp"), c.up);
        EXPECT_EQ(view.column(view.model.stats(), "symbol"), QStringList({"square.3.layers.3d", "archivebox", "archivebox", "bolt"}));
        // The percentage text and the first card must show the same share.
        EXPECT_EQ(view.model.percentText(), c.values.first());
    }
}

TEST_F(OverviewPageModelTest, ChartsAndLegendFollowTheStorageFigures)
{
    // Used exceeds the total by 0.5 GB, so the free slice is 0 and not negative. The categories
    // are shown as given, although they do not add up to the used figure.
    const auto store = storeWith(Cached{.storage = StorageSummary{.totalBytes = 1'000'000'000, .usedBytes = 1'500'000'000,
                                                       .systemBytes = 4'000'000, .appsBytes = 1'000'000'000,
                                                       .mediaBytes = 2'000'000, .documentsBytes = 0}});
    Overview view(store.get());
    EXPECT_EQ(view.column(view.model.slices(), "label"), QStringList({"Apps", "Media", "Documents", "System", "Free"}));
    EXPECT_EQ(view.column(view.model.slices(), "sizeText"), QStringList({"1 GB", "2 MB", "0 B", "4 MB", "0 B"}));
    EXPECT_EQ(view.model.sliceValues(), (QList<qreal>{1e9, 2e6, 0, 4e6, 0}));
    EXPECT_EQ(view.model.barValues(), (QList<qreal>{1e9, 2e6, 0, 4e6}));
    EXPECT_EQ(view.model.barLabels(), QStringList({"Apps", "Media", "Documents", "System"}));

    // The names are the catalogue's in the UI language; the rows keep their keys.
    QSignalSpy changed(view.model.slices(), &QAbstractItemModel::dataChanged);
    store->setLanguage(QStringLiteral("de"));
    EXPECT_EQ(view.column(view.model.slices(), "label"), QStringList({"Apps", "Medien", "Dokumente", "System", "Frei"}));
    EXPECT_EQ(view.model.barLabels(), QStringList({"Apps", "Medien", "Dokumente", "System"}));
    // Views redraw only the rows they are told about, so the new names have to be announced
    // through dataChanged as well.
    EXPECT_GT(changed.count(), 0);
    store->setLanguage(QStringLiteral("en"));
}

TEST_F(OverviewPageModelTest, ShowsTheFiveNewestEntriesWithDividersBetween)
{
    // The divider goes by the rows shown: with seven entries the fifth row is the last and has
    // none, although older entries exist.
    const struct {
        int count;
        int rows;
        QStringList divided;
    } cases[] = {
        {7, 5, {"true", "true", "true", "true", "false"}},
        {1, 1, {"false"}},
        {0, 0, {}},
    };
    for (const auto& c : cases) {
        const auto store = storeWith(Cached{.activity = history(c.count)});
        Overview view(store.get());
        EXPECT_EQ(view.model.activity()->rowCount(), c.rows);
        EXPECT_EQ(view.column(view.model.activity(), "divided"), c.divided);
        EXPECT_EQ(view.model.activityEmpty(), c.count == 0);
        // Row 3 is the Activity card. It counts the whole history, so it says 7 while the list
        // shows five.
        EXPECT_EQ(view.model.stats()->value(3, "value").toString(), QString::number(c.count));
    }
}

TEST_F(OverviewPageModelTest, ActivityRowsCarryTheEntryAsStored)
{
    QList<ActivityEvent> events{
        event("a", TkIcon::sparkles, 1'200'000'000, at(4, 11)),
        event("b", TkIcon::trash, -300, at(4, 10)),
        event("c", TkIcon::zap, std::nullopt, at(4, 9)),
    };
    // Markup in a title has to come through character for character, neither stripped nor escaped.
    events[0].title = "<b>Cleaned</b> junk";
    const auto store = storeWith(Cached{.activity = events});
    Overview view(store.get());
    EXPECT_EQ(view.column(view.model.activity(), "title"), QStringList({"<b>Cleaned</b> junk", "Entry b", "Entry c"}));
    EXPECT_EQ(view.column(view.model.activity(), "symbol"), QStringList({"sparkles", "trash", "bolt"}));
    EXPECT_EQ(view.column(view.model.activity(), "slot"), QStringList({"1", "4", "2"}));
    // Only a positive amount gets a text: the negative one and the missing one both leave it
    // empty.
    EXPECT_EQ(view.column(view.model.activity(), "freedText"), QStringList({"+1.2 GB", "", ""}));
}

TEST_F(OverviewPageModelTest, RefreshWaitsDisabledUntilTheMeasurementEnds)
{
    const auto store = storeWith(Cached{.storage = StorageSummary{.totalBytes = 100, .usedBytes = 10, .cleanableBytes = 7, .appsBytes = 3}});
    Overview view(store.get());
    EXPECT_EQ(view.model.refreshLabel(), "Refresh");
    EXPECT_EQ(view.model.refreshSymbol(), "arrow.clockwise");

    view.model.refresh();
    EXPECT_TRUE(view.model.refreshing());
    EXPECT_EQ(view.model.refreshLabel(), "Refreshing…");
    EXPECT_EQ(view.model.refreshSymbol(), "arrow.triangle.2.circlepath");
    // Total and used at once; the categories when the measurement ends.
    EXPECT_EQ(view.model.percentText(), "60%");
    // The cached share was 10%, so the 60% above was read anew, while the 3 is still the cached
    // apps figure. It becomes 40 only when the measurement ends.
    EXPECT_EQ(view.model.barValues().first(), 3);
    view.model.refresh();  // ignored while one runs

    // This summary does not set cleanableBytes, so the 7 B checked at the end can only come from
    // the cached figures.
    finishMeasurement({.totalBytes = 100, .usedBytes = 60, .appsBytes = 40});
    // Two calls to refresh() but one measurement, because the second came while the first was
    // pending.
    EXPECT_EQ(services.measurements, 1);
    EXPECT_FALSE(view.model.refreshing());
    EXPECT_EQ(view.model.refreshLabel(), "Refresh");
    EXPECT_EQ(view.model.barValues().first(), 40);
    EXPECT_EQ(view.model.stats()->value(2, "value").toString(), "7 B");  // a refresh keeps what a scan found
}

TEST_F(OverviewPageModelTest, ViewAllOpensTheActivityPage)
{
    const auto store = storeWith();
    Overview view(store.get());
    view.model.viewAll();
    EXPECT_EQ(store->page(), Page::activity);
}

TEST_F(OverviewPageModelTest, AStatStaysMarkedWhateverOrderThePointerEventsTake)
{
    const auto store = storeWith();
    Overview view(store.get());
    QSignalSpy changes(&view.model, &OverviewPageModel::hoveredStatChanged);

    view.model.enterStat("Free Space");
    view.model.enterStat("Cleanable");  // entered before the first card heard the pointer leave
    // A leave counts only if it names the card that is marked now. Otherwise this late one would
    // clear the mark from Cleanable.
    view.model.leaveStat("Free Space");
    EXPECT_EQ(view.model.hoveredStat(), "Cleanable");

    view.model.leaveStat("Cleanable");
    view.model.enterStat("Activity");
    EXPECT_EQ(view.model.hoveredStat(), "Activity");
    view.model.leaveStat("Activity");
    view.model.leaveStat("Activity");
    EXPECT_EQ(view.model.hoveredStat(), "");
    // Traced through: Free Space, Cleanable, none, Activity, none. The late leave and the repeated
    // one change nothing and must not signal.
    EXPECT_EQ(changes.count(), 5);
}

TEST_F(OverviewPageModelTest, TextsFollowTheUiLanguage)
{
    // subtitle() takes no time, so the date is set back from the real clock.
    const auto store = storeWith(Cached{.lastScanDate = QDateTime::currentDateTime().addSecs(-3 * 3600)});
    Overview view(store.get());
    EXPECT_EQ(view.model.subtitle(), "Last scan · 3 hr. ago");
    QSignalSpy changes(&view.model, &OverviewPageModel::changed);
    store->setLanguage("de");
    // One language switch may signal more than once, so only a minimum is checked.
    EXPECT_GE(changes.count(), 1);
    EXPECT_EQ(view.model.subtitle(), "Letzter Scan · vor 3 Std.");
    EXPECT_EQ(view.model.stats()->value(1, "title").toString(), "Freier Speicher");
    EXPECT_EQ(view.model.slices()->value(0, "label").toString(), "Apps");  // category names stay as they are
}

TEST_F(OverviewPageModelTest, AppearingMergesTheEngineRunsOnceWhileTheSavedHistoryShows)
{
    const auto store = storeWith(Cached{.activity = history(2)});
    Overview view(store.get());
    view.model.appeared();
    services.runPending();
    // The engine has not answered yet, and the two saved entries must stay on show meanwhile.
    EXPECT_EQ(view.model.activity()->rowCount(), 2);
    ASSERT_EQ(pages.engineHistory.size(), 1u);
    finishEngineHistory(history(3));  // two of its ids are saved ones already
    // Merging goes by id: 0 and 1 are already there and only 2 is new, which makes three rows and
    // not five.
    EXPECT_EQ(view.model.activity()->rowCount(), 3);
    EXPECT_EQ(view.model.stats()->value(3, "value").toString(), "3");

    view.model.appeared();
    services.runPending();
    // Once the engine's runs are merged, appearing again must not ask for them a second time.
    EXPECT_EQ(pages.engineHistory.size(), 1u);

    store->resetAllSettings();  // forgets the history
    // The store now has no history at all, which differs from an empty one, so the next appeared()
    // asks the engine again.
    ASSERT_FALSE(store->activity());
    EXPECT_TRUE(view.model.activityEmpty());
    view.model.appeared();
    ASSERT_EQ(pages.engineHistory.size(), 2u);
    finishEngineHistory(history(1));
    EXPECT_EQ(view.model.activity()->rowCount(), 1);
}

TEST_F(OverviewPageModelTest, WithoutAStoreShowsAnEmptyDisk)
{
    // No setAppState() here: the texts have to fall back to zero figures, and the three calls at
    // the end have to return quietly with no store to act on.
    OverviewPageModel model;
    EXPECT_EQ(model.percentText(), "0%");
    EXPECT_TRUE(model.activityEmpty());
    EXPECT_EQ(model.subtitle(), "Last scan · No scans yet");
    model.refresh();
    model.viewAll();
    model.appeared();
}

/*
 * Covers the quick-care tab: the trash age choices, the automatic emptying of the Trash, the
 * downloads switch and the list of protected locations. Switching auto-empty on queues work in the
 * fixture's manual executor, so purges show up only after runPage(), and they land in the recorded
 * list or, in one test, reach the real ScanService over files in a temporary home. The location
 * tests change the list through the page or the store and watch the model's signals, since views
 * depend on single rows coming and going. Stored settings are written before the store is made, so
 * that they are in place when it loads.
 */
#include "Pages/Settings/SettingsFixture.h"

#include "Pages/Settings/SettingsTexts.h"
#include "Platform/Defaults.h"
#include "Platform/Paths.h"
#include "Services/ScanService.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <limits>

namespace {

using Tester = QAbstractItemModelTester;

// Reads one role from the rows in order, so the comparisons below check the order of the entries
// as well as their text.
QStringList titles(const QAbstractItemModel& model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.data(model.index(row, 0), role).toString();
    return values;
}

// A file lying in the Trash since `daysAgo` days before `now`.
QString trashed(const QString& name, qint64 daysAgo, const QDateTime& now)
{
    const QString trash = Paths::trashFolder();
    // The freedesktop Trash keeps a file under files and its record under info, with the same name
    // plus .trashinfo.
    QDir().mkpath(trash + QStringLiteral("/files"));
    QDir().mkpath(trash + QStringLiteral("/info"));
    QFile file(trash + QStringLiteral("/files/") + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    QFile info(trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"));
    EXPECT_TRUE(info.open(QIODevice::WriteOnly));
    // The file itself is brand new, so DeletionDate is what carries its age: 40 days before noon
    // on 4 March 2026 is written as 2026-01-23T12:00:00.
    info.write("[Trash Info]\nPath=/somewhere\nDeletionDate=" +
               now.addDays(-daysAgo).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + "\n");
    // Both QFile objects close on leaving this function, which writes their buffers out before a
    // caller can start a purge.
    return file.fileName();
}

}  // namespace

TEST_F(SettingsFixture, TrashAgeLabelsNameWholeWeeksAsWeeks)
{
    // Multiples of seven up to 21 read as weeks, while 30, 45 and 60 do not divide by seven and
    // stay in days. One day checks the singular.
    const std::vector<std::pair<qint64, const char*>> cases{
        {7, "1 week"}, {14, "2 weeks"}, {21, "3 weeks"}, {30, "30 days"}, {60, "60 days"}, {1, "1 day"}, {45, "45 days"},
    };
    for (const auto& [days, text] : cases)
        EXPECT_EQ(SettingsTexts::trashAgeLabel(days), QString::fromUtf8(text)) << days;

    auto store = makeStore();
    auto page = makePage(*store);
    Tester tester(page->quickCare()->ages(), Tester::FailureReportingMode::Fatal);
    EXPECT_EQ(titles(*page->quickCare()->ages(), ChoiceListModel::LabelRole),
              (QStringList{"1 week", "2 weeks", "30 days", "60 days", "90 days"}));
    // The same page is kept, so its existing list has to pick up the new language, with the tester
    // still attached to it.
    store->setLanguage(QStringLiteral("de"));
    EXPECT_EQ(titles(*page->quickCare()->ages(), ChoiceListModel::LabelRole),
              (QStringList{"1 Woche", "2 Wochen", "30 Tage", "60 Tage", "90 Tage"}));
}

TEST_F(SettingsFixture, TheDownloadsSwitchOnlySavesThePreference)
{
    auto store = makeStore();
    auto page = makePage(*store);
    // The switch must start on, or turning it off below would change nothing and prove nothing.
    ASSERT_TRUE(page->quickCare()->includeDownloads());
    page->quickCare()->setIncludeDownloads(false);
    EXPECT_EQ(Defaults::standard()->boolean(QStringLiteral("tk:includeDownloadsInLargeFiles")), false);
    EXPECT_FALSE(store->largeFilesLoading());
    EXPECT_EQ(executor->pendingBackground() + executor->pendingMain(), 1);  // the first disk-access probe only
}

TEST_F(SettingsFixture, SwitchingAutoEmptyOnPurgesOnceWithTheAgeStoredByThen)
{
    auto store = makeStore();
    auto page = makePage(*store);
    QuickCareSettingsModel& care = *page->quickCare();
    EXPECT_FALSE(care.autoCleanTrash());
    EXPECT_EQ(care.ageIndex(), 2);  // 30 days

    care.setAutoCleanTrash(true);
    EXPECT_EQ(Defaults::standard()->boolean(QStringLiteral("tk:autoCleanTrash")), true);
    EXPECT_TRUE(purges.empty());  // not on the main thread, not before the task gets there
    care.setAgeIndex(4);          // an age chosen before then is the one used
    runPage();
    // The queued task reads the age when it runs: 30 days was stored at the switch, but index 4
    // had made it 90 by the time the queue was run.
    EXPECT_EQ(purges, std::vector<qint64>{90});

    care.setAgeIndex(0);  // another age purges nothing by itself
    care.setAutoCleanTrash(false);
    // A repeated off is included to show that neither the change nor the repeat queues a purge.
    care.setAutoCleanTrash(false);
    runPage();
    EXPECT_EQ(purges.size(), 1u);
    // Index 0 stands for 7 days, which is stored even though no purge follows.
    EXPECT_EQ(store->prefs().emptyTrashAgeDays, 7);
}

TEST_F(SettingsFixture, AStoredAgeOutsideTheChoicesIsStillTheOnePurgedWith)
{
    Defaults::standard()->set(QStringLiteral("tk:emptyTrashAgeDays"), 45);
    auto store = makeStore();
    auto page = makePage(*store);
    // 45 is not among 7, 14, 30, 60 and 90, so no choice is selected, yet the stored value is left
    // alone.
    EXPECT_EQ(page->quickCare()->ageIndex(), -1);
    page->quickCare()->setAutoCleanTrash(true);
    runPage();
    EXPECT_EQ(purges, std::vector<qint64>{45});
}

// Whatever was stored: an age below a day, or one too long to count in seconds, purges nothing.
TEST_F(SettingsFixture, TheAgeThePurgeIsGivenIsGuarded)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    const QDateTime now = clock->now();
    // Replaces the fixture's empty purge with the real service, so this test looks at files rather
    // than at recorded calls. The fixed time is captured by value and is the same one the deletion
    // dates are counted from.
    purge = [now](qint64 days) { ScanService::purgeOldTrash(days, now); };
    // A day has 86,400 seconds, so max / 86'400 + 1, which is 106,751,991,167,301 days, is the
    // smallest count whose seconds no longer fit in 64 bits. The last case is a valid age and
    // proves that the purge does work when it is allowed to.
    const std::vector<std::pair<qint64, bool>> cases{{0, false}, {-30, false}, {max, false}, {max / 86'400 + 1, false}, {30, true}};
    for (const auto& [days, purged] : cases) {
        // Each round gets its own temporary home before the files are written, so files left by
        // one case cannot affect the next.
        TempHome caseHome;
        // The two ages lie on either side of the valid 30 days: the file from 40 days ago must go
        // and the one from 10 days ago must stay. With a refused age both stay.
        const QString old = trashed(QStringLiteral("old.txt"), 40, now);
        const QString young = trashed(QStringLiteral("young.txt"), 10, now);
        Defaults::standard()->set(QStringLiteral("tk:emptyTrashAgeDays"), days);
        auto store = makeStore();
        auto page = makePage(*store);
        page->quickCare()->setAutoCleanTrash(true);
        runPage();
        EXPECT_EQ(QFileInfo::exists(old), !purged) << days;
        EXPECT_TRUE(QFileInfo::exists(young)) << days;
    }
}

TEST_F(SettingsFixture, ProtectedLocationsAreListedWithHomeAsTilde)
{
    const QString inside = home.path(QStringLiteral("Projects/keep"));
    Defaults::standard()->set(QStringLiteral("tk:excludedPaths"), QStringList{QStringLiteral("/srv/data"), inside});
    auto store = makeStore();
    auto page = makePage(*store);
    ProtectedLocationsModel& locations = *page->quickCare()->locations();
    Tester tester(&locations, Tester::FailureReportingMode::Fatal);
    // The path role keeps the full path, which is what removal works with, while only the title
    // shortens the home folder to a tilde.
    EXPECT_EQ(titles(locations, ProtectedLocationsModel::PathRole), store->excludedPaths());
    QStringList expected{QStringLiteral("/srv/data"), QStringLiteral("~/Projects/keep")};
    // Where the temporary home lies can decide which of the two paths the store puts first, so the
    // expectation follows the store's order.
    if (store->excludedPaths().first() != QStringLiteral("/srv/data"))
        std::swap(expected[0], expected[1]);
    EXPECT_EQ(titles(locations, ProtectedLocationsModel::TitleRole), expected);
}

TEST_F(SettingsFixture, RemovingALocationDropsItsRowAndSyncsTheRest)
{
    const QStringList paths{QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")};
    Defaults::standard()->set(QStringLiteral("tk:excludedPaths"), paths);
    auto store = makeStore();
    auto page = makePage(*store);
    ProtectedLocationsModel& locations = *page->quickCare()->locations();
    Tester tester(&locations, Tester::FailureReportingMode::Fatal);
    QSignalSpy removed(&locations, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&locations, &QAbstractItemModel::modelReset);

    // The trailing slash is deliberate: the path still has to match the stored "/b".
    page->quickCare()->removeLocation(QStringLiteral("/b/"));
    EXPECT_EQ(Defaults::standard()->stringList(QStringLiteral("tk:excludedPaths")), (QStringList{"/a", "/c"}));
    EXPECT_EQ(titles(locations, ProtectedLocationsModel::PathRole), (QStringList{"/a", "/c"}));
    ASSERT_EQ(removed.count(), 1);
    // rowsRemoved carries the parent, the first row and the last row, so argument 1 is the first
    // row removed, here the row of "/b".
    EXPECT_EQ(removed.first().at(1).toInt(), 1);

    page->quickCare()->removeLocation(QStringLiteral("/gone"));  // not held: the list stays
    page->quickCare()->removeLocation(QStringLiteral("/a"));
    page->quickCare()->removeLocation(QStringLiteral("/c"));
    EXPECT_EQ(locations.rowCount(), 0);
    // Even taking out the last remaining row is reported as a row removal and not as a reset.
    EXPECT_EQ(reset.count(), 0);
    // The syncs are queued, so they are run here. Only the last one is compared, since it has to
    // carry the final, empty list.
    services.runPending();
    ASSERT_FALSE(services.whitelistSyncs.empty());
    EXPECT_EQ(services.whitelistSyncs.back(), QStringList{});
}

TEST_F(SettingsFixture, ProtectingALocationElsewhereAddsJustItsRow)
{
    Defaults::standard()->set(QStringLiteral("tk:excludedPaths"), QStringList{QStringLiteral("/a"), QStringLiteral("/c")});
    auto store = makeStore();
    auto page = makePage(*store);
    ProtectedLocationsModel& locations = *page->quickCare()->locations();
    Tester tester(&locations, Tester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&locations, &QAbstractItemModel::rowsInserted);
    // The change goes through the store and not through the page, so the page's list has to hear
    // of it. The new path lands between "/a" and "/c", at row 1.
    store->excludeLocation(QUrl::fromLocalFile(QStringLiteral("/b")));
    EXPECT_EQ(titles(locations, ProtectedLocationsModel::PathRole), (QStringList{"/a", "/b", "/c"}));
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.first().at(1).toInt(), 1);
}

// A new list is laid over the old one: rows removed and added one by one, a reset only when the
// rows kept changed their order.
TEST(ProtectedLocationsModel, NewListsArriveRowByRow)
{
    // The three numbers count signals, not rows, so removing two neighbours in one signal would
    // fail a case that expects 2.
    struct Case {
        QStringList from, to;
        int removed, inserted, resets;
    };
    // In the third case "/b" is kept while "/a" goes and "/c" comes, giving one removal and one
    // insertion. In the fifth both rows are kept but swap places, which gives a reset and no row
    // signals.
    const std::vector<Case> cases{
        {{"/a", "/b", "/c"}, {"/a", "/c"}, 1, 0, 0},
        {{"/a", "/c"}, {"/a", "/b", "/c", "/d"}, 0, 2, 0},
        {{"/a", "/b"}, {"/b", "/c"}, 1, 1, 0},
        {{"/a", "/b"}, {}, 2, 0, 0},
        {{"/a", "/b"}, {"/b", "/a"}, 0, 0, 1},
        {{"/a"}, {"/a"}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ProtectedLocationsModel model;
        // The starting list is laid in before the spies exist, so they count only what the second
        // setPaths() reports.
        model.setPaths(c.from);
        Tester tester(&model, Tester::FailureReportingMode::Fatal);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.setPaths(c.to);
        EXPECT_EQ(model.paths(), c.to);
        EXPECT_EQ(removed.count(), c.removed) << c.to.join(',').toStdString();
        EXPECT_EQ(inserted.count(), c.inserted) << c.to.join(',').toStdString();
        EXPECT_EQ(reset.count(), c.resets) << c.to.join(',').toStdString();
    }
}

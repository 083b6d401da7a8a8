/*
 * Drives CleanupPageModel as the page would and checks the texts, lists and signals it offers. The
 * first tests call its static text and focus rules with tables of values; the later ones bind a
 * model to an AppState over fake services. There the test plays the engine: it starts a scan or
 * clean, then reports progress, finishes or fails it through the fakes. Work handed to the
 * executor runs when the test says so, so results that are built on workers can be read only after
 * the executor has been run. The last fixtures use a large review and a split executor to check
 * how few changes the lists announce and what happens between steps.
 */
#include "CleanupFixture.h"
#include "Pages/Cleanup/CleanupPageModel.h"
#include "Support/QtPrinters.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gmock/gmock.h>
#include <limits>
#include <optional>

namespace {

// Section ids as the engine gives them. The page shows the first one as "User caches & logs".
const QString userEssentials = QStringLiteral("User essentials");
const QString devTools = QStringLiteral("Developer tools");

// Categories with nothing but an id, which is enough for the focus rule.
QList<JunkCategory> idsOnly(const QStringList& ids)
{
    QList<JunkCategory> list;
    for (const QString& id : ids)
        list << JunkCategory{.id = id};
    return list;
}

// The page model over the shared store fakes.
class CleanupPageModelTest : public CleanupFixture {};
class CleanupPageScan : public CleanupFixture {};

}  // namespace

TEST(CleanupPageRules, ButtonLabelsFollowTheScanAndTheClean)
{
    // A status is shown only while a scan runs; a running scan without one reads "Scanning". The
    // idle label is the caller's own, here "Scan".
    const struct {
        bool scanning;
        QString status;
        QString label;
    } scans[] = {
        {false, "", "Scan"},
        {false, "Browsers", "Scan"},
        {true, "", "Scanning"},
        {true, "Browsers", "Browsers"},
    };
    for (const auto& c : scans)
        EXPECT_EQ(CleanupPageModel::actionLabel(c.scanning, c.status, "Scan"), c.label) << c.status.toStdString();

    // Percentages are cut, not rounded, so 0.999 reads 99% and 100% is left for a finished clean.
    // Values outside 0 to 1 are held to that range, and NaN counts as 0.
    const struct {
        bool cleaning;
        double progress;
        QString label;
    } cleans[] = {
        {false, 0.5, "Clean Up"}, {true, 0, "Cleaning · 0%"},  {true, 0.999, "Cleaning · 99%"}, {true, 0.5, "Cleaning · 50%"},
        {true, 1, "Cleaning · 100%"}, {true, 7, "Cleaning · 100%"}, {true, -1, "Cleaning · 0%"},
        {true, std::numeric_limits<double>::quiet_NaN(), "Cleaning · 0%"},
    };
    for (const auto& c : cleans)
        EXPECT_EQ(CleanupPageModel::cleanButtonLabel(c.cleaning, c.progress), c.label) << c.progress;
}

TEST(CleanupPageRules, SelectionAndLastRunTexts)
{
    EXPECT_EQ(CleanupPageModel::selectionText(0), "Nothing selected");
    EXPECT_EQ(CleanupPageModel::selectionText(1), "1 item selected");
    EXPECT_EQ(CleanupPageModel::selectionText(12345), "12,345 items selected");

    // Zero and negative amounts give an empty text, so the page shows no note when nothing was
    // freed.
    const struct {
        qint64 freed;
        QString text;
    } freed[] = {{-5, ""}, {0, ""}, {1, "Freed 1 B last run"}, {2'500'000, "Freed 2.5 MB last run"}};
    for (const auto& c : freed)
        EXPECT_EQ(CleanupPageModel::freedText(c.freed), c.text) << c.freed;

    using DunlinCleanup::Refusal;
    // Builds one refused item per reason. Only trashUnwritable carries a Trash folder, which the
    // note then quotes.
    const auto refused = [](std::initializer_list<Refusal> reasons) {
        QList<DunlinCleanup::RefusedItem> items;
        for (const Refusal reason : reasons)
            items << DunlinCleanup::RefusedItem{QUrl::fromLocalFile("/h/x"), "x", reason,
                                                reason == Refusal::trashUnwritable ? "/h/.local/share/Trash" : ""};
        return items;
    };
    // Items the Trash could not take are counted apart from those kept for other reasons. One
    // vanished and two trashUnwritable items therefore give "1 item kept" and "2 items not moved",
    // joined by a dot.
    const struct {
        QList<DunlinCleanup::RefusedItem> refused;
        QString text;
    } kept[] = {
        {{}, ""},
        {refused({Refusal::protected_, Refusal::excluded, Refusal::failed}), "3 items kept for safety"},
        {refused({Refusal::trashUnwritable}), "1 item not moved: the Trash at /h/.local/share/Trash could not be written"},
        {refused({Refusal::vanished, Refusal::trashUnwritable, Refusal::trashUnwritable}),
         "1 item kept for safety · 2 items not moved: the Trash at /h/.local/share/Trash could not be written"},
    };
    for (const auto& c : kept)
        EXPECT_EQ(CleanupPageModel::keptText(c.refused), c.text) << c.text.toStdString();
}

TEST(CleanupPageRules, FocusFallsBackToTheFirstVisibleCategory)
{
    const auto visible = idsOnly({"A", "B", "C"});
    // A focus that is missing or filtered out falls back to row 0, and -1 means there is no row to
    // focus.
    const struct {
        QList<JunkCategory> visible;
        std::optional<QString> focus;
        qsizetype index;
    } cases[] = {
        {visible, QStringLiteral("B"), 1},
        {visible, QStringLiteral("C"), 2},
        {visible, std::nullopt, 0},
        {visible, QStringLiteral("filtered out"), 0},
        {{}, QStringLiteral("A"), -1},
        {{}, std::nullopt, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanupPageModel::focusIndex(c.visible, c.focus), c.index) << c.focus.value_or("none").toStdString();
}

TEST_F(CleanupPageModelTest, LandingBeforeAnyScan)
{
    CleanupPageModel model;
    model.setAppState(store.get());
    EXPECT_FALSE(model.showsReview());
    EXPECT_FALSE(model.scanning());
    EXPECT_EQ(model.landingActionLabel(), "Scan");
    EXPECT_EQ(model.landingDescription(),
              "Find the caches, logs and leftovers your computer no longer needs, then see every path before anything is removed.");
    EXPECT_EQ(model.trailing(), "");
    EXPECT_TRUE(model.tally()->rowCount() == 0);
    EXPECT_EQ(model.freedNote(), "");
    EXPECT_EQ(model.keptNote(), "");
    EXPECT_EQ(model.cleanLabel(), "Clean Up");
    // An invalid value means no clean is running; a clean that has just begun gives 0.0 instead.
    EXPECT_FALSE(model.cleanProgress().isValid());
}

TEST_F(CleanupPageModelTest, CachedResultsOpenTheReview)
{
    // The fixture has already made a store. It is dropped first because the assignment would
    // otherwise build the new store while the old one is still alive.
    store.reset();
    store = storeWithCachedResults({JunkCategory{.id = userEssentials,
                                                 .items = {JunkItem{.path = QUrl::fromLocalFile("/tmp/x"), .name = "x",
                                                                    .category = userEssentials, .sizeBytes = 10}}}});
    // The saved results count as a finished scan, so no scan has to be run in this test.
    ASSERT_TRUE(store->hasScanned());
    CleanupPageModel model;
    model.setAppState(store.get());
    EXPECT_TRUE(model.showsReview());
    EXPECT_EQ(model.landingActionLabel(), "Scan again");
    EXPECT_EQ(model.rescanLabel(), "Rescan");
}

// While the saved scan is read back the page shows its results being reviewed, then the review.
TEST_F(CleanupPageModelTest, ASavedScanShowsAsReviewedUntilItIsBack)
{
    // With Launch::pending the saved results are not back yet when the model is bound, which gives
    // the test a moment to look at the page in between.
    store.reset();
    store = storeWithCachedResults({JunkCategory{.id = userEssentials,
                                                 .items = {JunkItem{.path = QUrl::fromLocalFile("/tmp/x"), .name = "x",
                                                                    .category = userEssentials, .sizeBytes = 10}}}},
                                   Launch::pending);
    CleanupPageModel model;
    model.setAppState(store.get());
    // Reading back counts as scanning for the page, with a label of its own.
    EXPECT_TRUE(model.scanning());
    EXPECT_FALSE(model.showsReview());
    EXPECT_EQ(model.landingActionLabel(), "Reviewing results");
    EXPECT_EQ(model.trailing(), "");  // no tally: nothing is being found

    // Attached after the binding, so it counts just the signals that come from the results
    // arriving.
    QSignalSpy scan(&model, &CleanupPageModel::scanChanged);
    // Runs the pending read, after which the page moves from the landing to the review.
    services.runTurn();
    EXPECT_GE(scan.count(), 1);
    EXPECT_FALSE(model.scanning());
    EXPECT_TRUE(model.showsReview());
    EXPECT_EQ(model.headerTitle(), "There is 10 B of junk on your computer");
}

TEST_F(CleanupPageModelTest, ARequestKeepsTheItemsItWasMadeWith)
{
    CleanupPageModel model;
    model.setAppState(store.get());
    // 1.5 MB and 0.5 MB, so the title must say 2.0 MB. The store has scanned nothing, which shows
    // that the content comes from the request alone.
    const QList<JunkItem> items{item(userEssentials, ".cache/a", 1'500'000), item(devTools, ".cache/b", 500'000)};
    const QVariant request = QVariant::fromValue(CleanupConfirmRequest{.items = items});

    const ZestConfirmContent content = model.confirmContent(request);
    EXPECT_EQ(content.title, "Clean 2.0 MB from 2 locations?");
    EXPECT_EQ(content.paths, QStringList({"~/.cache/a", "~/.cache/b"}));
    EXPECT_TRUE(content.destructive);

    // Anything else the overlay might hand back asks for a selection and cleans nothing.
    for (const QVariant& other : {QVariant(), QVariant(QStringLiteral("x")), QVariant::fromValue(CleanupConfirmRequest{})}) {
        // The three values are an invalid variant, one of the wrong type and a request without
        // items; all are handled like an empty selection.
        EXPECT_EQ(model.confirmContent(other).title, "Nothing selected");
        model.confirm(other);
        EXPECT_FALSE(store->cleaning());
    }
    // Two requests made from the same selection still differ by id.
    EXPECT_NE(model.makeRequest().value<CleanupConfirmRequest>().id, model.makeRequest().value<CleanupConfirmRequest>().id);
}

TEST_F(CleanupPageModelTest, FollowsTheStoreAndForgetsAGoneStore)
{
    CleanupPageModel model;
    // Attached before the store is set, because binding a store announces the language once by
    // itself.
    QSignalSpy changed(&model, &CleanupPageModel::languageChanged);
    model.setAppState(store.get());
    EXPECT_EQ(changed.count(), 1);
    store->setLanguage(QStringLiteral("de"));
    EXPECT_GE(changed.count(), 2);
    // Destroys the store while the model still points to it, as can happen when the application
    // closes down.
    store.reset();
    L10n::setLanguage(QStringLiteral("en"));  // the store set it process-wide
    // The store is gone: the model reads as empty rather than touching freed memory.
    EXPECT_EQ(model.appState(), nullptr);
    EXPECT_EQ(model.categories()->rowCount(), 0);
    EXPECT_FALSE(model.showsReview());
    EXPECT_EQ(model.landingActionLabel(), "Scan");
    // Without a store these calls must do nothing and return normally.
    model.startScan();
    model.toggleItem(QStringLiteral("/tmp/x"));
}

namespace {

// Opens a review of three items in two categories: 4.0 MB of user caches, ticked by default, and
// 5.0 MB of developer tools, unticked. Tests start from these totals, 9.0 MB in all with 4.0 MB
// selected. Its helpers read a whole column of either list as text, so one comparison covers both
// the values and the order of the rows.
class ReviewTest : public CleanupFixture {
protected:
    void SetUp() override
    {
        model.setAppState(store.get());
        store->startScan();
        // The scan has to be started first, since this completes the one that is running.
        finishScan(QList<JunkCategory>{
            {userEssentials,
             {item(userEssentials, ".cache/thumbnails", 3'000'000), item(userEssentials, ".cache/fontconfig", 1'000'000)}},
            {devTools, {item(devTools, ".npm/_cacache", 5'000'000)}},
        });
        // If the review did not open, the test stops here instead of failing on each later line.
        ASSERT_TRUE(model.showsReview());
    }

    // One value per category row, turned into text, so a bool reads "true" or "false".
    QStringList column(const char* key)
    {
        QStringList values;
        for (int row = 0; row < model.categories()->rowCount(); ++row)
            values << model.categories()->value(row, key).toString();
        return values;
    }
    // The same for the items of the focused category; other categories' items are not in this
    // list.
    QStringList itemColumn(const char* key)
    {
        QStringList values;
        for (int row = 0; row < model.items()->rowCount(); ++row)
            values << model.items()->value(row, key).toString();
        return values;
    }
    // The full path under the temporary home, which is the form the model's path arguments take.
    QString path(const char* relative) const { return home.path(QString::fromUtf8(relative)); }

    // Must be declared before the testers: members are initialised in order, and the testers ask
    // the model for its lists.
    CleanupPageModel model;
    // Every change of the lists is checked as it happens.
    QAbstractItemModelTester categoriesTester{model.categories(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    // Fatal stops the run at the first inconsistent change, so the failure points to the step that
    // caused it.
    QAbstractItemModelTester itemsTester{model.items(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};

}  // namespace

TEST_F(ReviewTest, RowsHeaderAndActionBarDescribeTheResults)
{
    EXPECT_EQ(model.headerTitle(), "There is 9.0 MB of junk on your computer");
    EXPECT_EQ(model.headerSubtitle(), "3 items across 2 categories · reviewed by the cleanup engine");
    // The categories keep the order of the scan here: the 4.0 MB one stays ahead of the 5.0 MB
    // one.
    EXPECT_EQ(column("label"), QStringList({"User caches & logs", "Developer tools"}));
    EXPECT_EQ(column("countText"), QStringList({"2 items", "1 item"}));
    EXPECT_EQ(column("sizeText"), QStringList({"4.0 MB", "5.0 MB"}));
    // Developer tools start unticked; the rest start selected.
    EXPECT_EQ(column("selection"), QStringList({"all", "none"}));
    // Nothing has been focused yet, so the first category has the focus.
    EXPECT_EQ(column("focused"), QStringList({"true", "false"}));
    EXPECT_EQ(column("accessibleName"), QStringList({"User caches & logs, 4.0 MB, 2 items", "Developer tools, 5.0 MB, 1 item"}));
    EXPECT_EQ(column("symbol"), QStringList({"square.3.layers.3d", "chevron.left.forwardslash.chevron.right"}));

    EXPECT_EQ(model.focused().value("label"), "User caches & logs");
    // The label names what the next click does: everything is ticked, so it offers to clear.
    EXPECT_EQ(model.focused().value("selectAllLabel"), "Deselect all");
    EXPECT_EQ(model.focused().value("startsUnticked"), false);
    EXPECT_EQ(itemColumn("name"), QStringList({"thumbnails", "fontconfig"}));
    EXPECT_EQ(itemColumn("displayPath"), QStringList({"~/.cache/thumbnails", "~/.cache/fontconfig"}));
    EXPECT_EQ(itemColumn("path"), QStringList({path(".cache/thumbnails"), path(".cache/fontconfig")}));
    EXPECT_EQ(itemColumn("accessibleName").first(), "thumbnails, ~/.cache/thumbnails, 3.0 MB");
    EXPECT_EQ(itemColumn("accessibleValue"), QStringList({"selected", "selected"}));

    EXPECT_EQ(model.selectionTitle(), "2 items selected");
    EXPECT_EQ(model.selectionSize(), "4.0 MB");
    EXPECT_TRUE(model.hasSelection());

    // Focus alone changes here; the ticks stay, so the newly focused category still offers "Select
    // all".
    model.focusCategory(devTools);
    EXPECT_EQ(model.focused().value("startsUnticked"), true);
    EXPECT_EQ(model.focused().value("selectAllLabel"), "Select all");
    EXPECT_EQ(column("focused"), QStringList({"false", "true"}));
}

// The item texts are made as a view reads them: a new language reaches the rows already laid.
TEST_F(ReviewTest, ANewLanguageReachesTheItemTexts)
{
    // The rows themselves stay the same, so views learn about the new texts through dataChanged.
    QSignalSpy changed(model.items(), &QAbstractItemModel::dataChanged);
    store->setLanguage(QStringLiteral("de"));
    // Lets queued work finish before the texts are read.
    services.executor()->runAll();
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(itemColumn("accessibleValue"), QStringList({"ausgewählt", "ausgewählt"}));
}

TEST_F(ReviewTest, TheFilterNarrowsTheColumnButNotTheTotals)
{
    // Focuses the second category so the cases can show the focus moving away when it is hidden
    // and coming back when the filter is cleared.
    model.focusCategory(devTools);
    // Matching ignores case and surrounding spaces and covers the path as shown, with ~ for the
    // home. The subtitle's category count follows the filter, while its item count stays at 3.
    const struct {
        QString query;
        QStringList labels;
        QString subtitle;
        QString focusedLabel;
    } cases[] = {
        {"FONT", {"User caches & logs"}, "3 items across 1 category · reviewed by the cleanup engine", "User caches & logs"},
        {"  ~/.npm ", {"Developer tools"}, "3 items across 1 category · reviewed by the cleanup engine", "Developer tools"},
        {"nothing like it", {}, "3 items across 0 categories · reviewed by the cleanup engine", ""},
        {"", {"User caches & logs", "Developer tools"}, "3 items across 2 categories · reviewed by the cleanup engine", "Developer tools"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        model.setQuery(c.query);
        services.executor()->runAll();  // the focused category's rows are built on a worker
        EXPECT_EQ(model.query(), c.query);
        EXPECT_EQ(column("label"), c.labels);
        EXPECT_EQ(model.headerTitle(), "There is 9.0 MB of junk on your computer");
        EXPECT_EQ(model.headerSubtitle(), c.subtitle);
        // In the last case the focus is on Developer tools again: the fallback to another row did
        // not replace the category that was chosen.
        EXPECT_EQ(model.focused().value("label").toString(), c.focusedLabel);
        // The item list is empty exactly when the filter leaves no category.
        EXPECT_EQ(model.items()->rowCount() == 0, c.labels.isEmpty());
        // Hidden selected items still count.
        EXPECT_EQ(model.selectionTitle(), "2 items selected");
    }
}

TEST_F(ReviewTest, CategoryBoxesAreTriState)
{
    // Unticks one of two items, which leaves the box partly filled.
    model.toggleItem(path(".cache/fontconfig"));
    EXPECT_EQ(column("selection").first(), "some");
    // A partly ticked category offers to select, in line with what its box does when clicked.
    EXPECT_EQ(model.focused().value("selectAllLabel"), "Select all");
    EXPECT_EQ(itemColumn("selected"), QStringList({"true", "false"}));
    model.toggleCategory(userEssentials);  // partly selected: selects all of it
    EXPECT_EQ(column("selection").first(), "all");
    // From fully ticked the same call clears it, so the box goes from some to all to none.
    model.toggleCategory(userEssentials);
    EXPECT_EQ(column("selection").first(), "none");
    EXPECT_EQ(model.selectionTitle(), "Nothing selected");
    EXPECT_EQ(model.selectionSize(), "0 B");
    EXPECT_FALSE(model.hasSelection());
    // An unknown id is ignored and leaves the ticks as they were.
    model.toggleCategory(QStringLiteral("not a category"));
    EXPECT_EQ(column("selection"), QStringList({"none", "none"}));
}

TEST_F(ReviewTest, ConfirmingCleansTheSnapshotAndReportsTheOutcome)
{
    // Takes the two default ticks, 3.0 MB and 1.0 MB, as they are now.
    const QVariant request = model.makeRequest();
    // Adds 5.0 MB to the live selection. Had the request followed it, the title would say 9.0 MB
    // from 3 locations.
    model.toggleCategory(devTools);  // the selection changes while the overlay is open
    EXPECT_EQ(model.confirmContent(request).title, "Clean 4.0 MB from 2 locations?");

    model.confirm(request);
    // Checked with an assert because front() needs an entry.
    ASSERT_EQ(junk.cleans.size(), 1u);
    QStringList cleaned;
    for (const JunkItem& i : junk.cleans.front().items)
        cleaned << i.path.path();
    // The order in which items are handed to the engine is left open.
    EXPECT_THAT(cleaned, ::testing::UnorderedElementsAre(path(".cache/thumbnails"), path(".cache/fontconfig")));
    EXPECT_TRUE(model.cleaning());
    EXPECT_EQ(model.cleanLabel(), "Cleaning · 0%");
    // A clean without any report yet has a valid progress of 0, unlike the invalid value when
    // idle.
    EXPECT_EQ(model.cleanProgress(), QVariant(0.0));

    // Refuses the 1.0 MB item. The note then counts the 3.0 MB that moved, and the header drops
    // from 9.0 MB to 6.0 MB because the refused item stays in the results.
    finishCleanExcept({path(".cache/fontconfig")});
    EXPECT_FALSE(model.cleaning());
    EXPECT_EQ(model.cleanLabel(), "Clean Up");
    EXPECT_EQ(model.freedNote(), "Freed 3.0 MB last run");
    EXPECT_EQ(model.keptNote(), "1 item kept for safety");
    EXPECT_EQ(model.headerTitle(), "There is 6.0 MB of junk on your computer");
    // The toast is optional, so it is checked before it is read.
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->action.value().label, "Undo");
}

TEST_F(ReviewTest, ProtectingALocationDropsItsItemsAndEmptiedReviewReturnsToTheLanding)
{
    // Protecting a folder covers what lies below it: both user items are under .cache, so their
    // category disappears as well.
    model.protectLocation(path(".cache"));
    EXPECT_EQ(column("label"), QStringList({"Developer tools"}));
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->text, "Protected ~/.cache");
    EXPECT_TRUE(model.showsReview());

    // Drops the last item, the one in .npm/_cacache. With nothing left to review the page returns
    // to its landing, where it counts as scanned and clear.
    model.protectLocation(path(".npm"));
    EXPECT_FALSE(model.showsReview());
    EXPECT_EQ(model.trailing(), "allClear");
    EXPECT_EQ(model.landingActionLabel(), "Scan again");
}

TEST_F(CleanupPageScan, LandingFollowsTheScan)
{
    CleanupPageModel model;
    // Attached before the store is bound, so each change of the tally during the scan is checked
    // for consistency.
    QAbstractItemModelTester tallyTester{model.tally(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    model.setAppState(store.get());
    model.startScan();
    EXPECT_TRUE(model.scanning());
    EXPECT_FALSE(model.showsReview());
    // Shown until the engine's first report brings a status.
    EXPECT_EQ(model.landingActionLabel(), "Starting the cleanup engine");
    EXPECT_EQ(model.trailing(), "tally");
    EXPECT_TRUE(model.tally()->rowCount() == 0);  // the heading alone

    model.startScan();  // ignored while one runs
    EXPECT_EQ(junk.scans.size(), 1u);

    // One known section and one unknown. The status becomes the button's label, and the fraction
    // in the fixture's report, 0.4, becomes the progress.
    report(QStringLiteral("Browsers"), {{.id = "Browsers", .bytes = 1'200'000, .items = 2}, {.id = "Odd one", .bytes = 5, .items = 1}});
    EXPECT_EQ(model.landingActionLabel(), "Browsers");
    EXPECT_DOUBLE_EQ(model.scanProgress(), 0.4);
    KeyedListModel& tally = *model.tally();
    // Later lines read rows 0 and 1, so the test stops if they are not there.
    ASSERT_EQ(tally.rowCount(), 2);
    EXPECT_EQ(tally.value(0, "sectionId"), "Browsers");
    EXPECT_EQ(tally.value(0, "label"), "Browsers");
    EXPECT_EQ(CleanupPageModel::sizeText(tally.value(0, "bytes").toDouble()), "1.2 MB");
    // An unknown section is listed under its own id with a general folder symbol, so it is not
    // lost from the tally.
    EXPECT_EQ(tally.value(1, "label"), "Odd one");
    EXPECT_EQ(tally.value(1, "symbol"), "folder");

    // A section that grows keeps its row: only its size changes.
    QSignalSpy inserted(&tally, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&tally, &QAbstractItemModel::rowsRemoved);
    QSignalSpy updated(&tally, &QAbstractItemModel::dataChanged);
    // Only Browsers differs from the previous report, so one row changes and the unchanged one
    // stays silent.
    report(QStringLiteral("Browsers"), {{.id = "Browsers", .bytes = 2'400'000, .items = 3}, {.id = "Odd one", .bytes = 5, .items = 1}});
    EXPECT_EQ(inserted.count() + removed.count(), 0);
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(updated.first().at(0).toModelIndex().row(), 0);
    EXPECT_EQ(tally.value(0, "bytes").toDouble(), 2'400'000.0);

    // A scan that found nothing still counts as done: the page says all clear and offers another
    // scan.
    finishScan(QList<JunkCategory>{});
    EXPECT_FALSE(model.scanning());
    EXPECT_FALSE(model.showsReview());
    EXPECT_EQ(model.trailing(), "allClear");
    EXPECT_EQ(model.landingActionLabel(), "Scan again");

    // A cancelled scan leaves the landing as it was before any scan, although an earlier one had
    // finished.
    model.startScan();
    model.cancelScan();
    EXPECT_FALSE(model.scanning());
    EXPECT_EQ(model.trailing(), "");
    EXPECT_EQ(model.landingActionLabel(), "Scan");
}

// The engine reports each section's header as it passes it, found or not: the tally lists only
// the sections that hold something, and an empty one joins once it finds its first item.
TEST_F(CleanupPageScan, TallyLeavesOutSectionsThatFoundNothing)
{
    CleanupPageModel model;
    QAbstractItemModelTester tallyTester{model.tally(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    model.setAppState(store.get());
    model.startScan();
    // Four sections are reported but two hold items. The item count decides, not the bytes, so
    // Browsers is listed with one item and 0 bytes.
    report(QStringLiteral("Browsers"), {{.id = "System", .bytes = 0, .items = 0},
                                             {.id = "User essentials", .bytes = 3'000'000, .items = 4},
                                             {.id = "App caches", .bytes = 0, .items = 0},
                                             {.id = "Browsers", .bytes = 0, .items = 1}});
    KeyedListModel& tally = *model.tally();
    ASSERT_EQ(tally.rowCount(), 2);
    EXPECT_EQ(tally.value(0, "sectionId"), "User essentials");
    EXPECT_EQ(tally.value(1, "sectionId"), "Browsers");  // an item of unknown size still counts

    report(QStringLiteral("Browsers"), {{.id = "System", .bytes = 0, .items = 0},
                                             {.id = "User essentials", .bytes = 3'000'000, .items = 4},
                                             {.id = "App caches", .bytes = 800'000, .items = 2},
                                             {.id = "Browsers", .bytes = 0, .items = 1}});
    ASSERT_EQ(tally.rowCount(), 3);
    // The section that joins late takes its place in the report's order, between the two already
    // listed, and is not added at the end.
    EXPECT_EQ(tally.value(1, "sectionId"), "App caches");
}

TEST_F(CleanupPageScan, AFailedScanShowsItsErrorUntilTheNextStarts)
{
    CleanupPageModel model;
    model.setAppState(store.get());
    model.startScan();
    // The error takes the place of the landing's description, and the button offers a plain scan.
    failScan(DunlinCleanup::ScanError{DunlinCleanup::Failure::noPreview});
    EXPECT_EQ(model.landingDescription(), "The cleanup engine didn't produce a list of what it would remove.");
    EXPECT_EQ(model.landingActionLabel(), "Scan");
    EXPECT_EQ(model.trailing(), "");

    // Starting again clears the error at once, before the new scan has reported anything.
    model.startScan();
    EXPECT_EQ(model.landingDescription().left(20), "Find the caches, log");
}

namespace {

// A review of thousands of items in one category, as a big home gives.
class BigReviewTest : public CleanupFixture {
protected:
    // Large enough that a signal per row would stand out clearly from a single one.
    static constexpr int kItems = 5000;

    void SetUp() override
    {
        model.setAppState(store.get());
        store->startScan();
        QList<JunkItem> items;
        // Five digits with leading zeros make the order by name match the order by number. The
        // sizes rise with the number, from 1,000 to 5,999 bytes, so the largest item is the last
        // one made.
        for (int i = 0; i < kItems; ++i)
            items << item(userEssentials, QStringLiteral(".cache/f%1").arg(i, 5, 10, QLatin1Char('0')), 1000 + i);
        // Started just before the results arrive, so it counts their insertion and nothing from
        // binding the store or starting the scan.
        inserted.emplace(model.items(), &QAbstractItemModel::rowsInserted);
        finishScan(QList<JunkCategory>{{userEssentials, items}});
        // The tests read rows by number, so all of them have to be there.
        ASSERT_EQ(model.items()->rowCount(), kItems);
    }

    CleanupPageModel model;
    QAbstractItemModelTester itemsTester{model.items(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    // Optional so that SetUp can choose when counting begins; a plain member would count from
    // construction.
    std::optional<QSignalSpy> inserted;
};

}  // namespace

// One insertion for 5,000 rows, so a view lays out the list once.
TEST_F(BigReviewTest, TheItemsArriveInOneInsertion) { EXPECT_EQ(inserted->count(), 1); }

// A tick re-reads the selection's texts and touches its own row; the lists and the header stay.
TEST_F(BigReviewTest, ATickChangesOneRowAndTheSelectionTotals)
{
    // The spies start after the review is complete, so they see the effect of the tick and not of
    // the scan.
    QSignalSpy rowChanged(model.items(), &QAbstractItemModel::dataChanged);
    QSignalSpy selection(&model, &CleanupPageModel::selectionChanged);
    QSignalSpy review(&model, &CleanupPageModel::reviewChanged);
    QSignalSpy scan(&model, &CleanupPageModel::scanChanged);
    QSignalSpy clean(&model, &CleanupPageModel::cleanChanged);
    // Row 7 stands for any row in the middle. Its path is read from the list because that is what
    // toggleItem takes.
    const QString path = model.items()->value(7, "path").toString();

    model.toggleItem(path);
    ASSERT_EQ(rowChanged.count(), 1);
    EXPECT_EQ(rowChanged.first().at(0).toModelIndex().row(), 7);
    EXPECT_EQ(model.items()->value(7, "accessibleValue"), "not selected");
    EXPECT_EQ(selection.count(), 1);
    // A tick must not announce the review, scan or clean parts, or their readers would be
    // refreshed for nothing.
    EXPECT_EQ(review.count() + scan.count() + clean.count(), 0);
    EXPECT_EQ(model.selectionTitle(), "4,999 items selected");
    // The category's box follows the same tick, from all to some.
    EXPECT_EQ(model.categories()->value(0, "selection"), "some");

    model.toggleItem(path);
    EXPECT_EQ(model.selectionTitle(), "5,000 items selected");
    // The sizes are 1000 + i for i from 0 to 4,999, so the sum is 5,000,000 + 12,497,500 =
    // 17,497,500 bytes.
    EXPECT_EQ(model.selectionSize(), CleanupPageModel::sizeText(kItems * 1000.0 + kItems * (kItems - 1) / 2.0));
    EXPECT_EQ(model.categories()->value(0, "selection"), "all");
}

// A box that ticks or clears the whole category tells the list once, not once per row.
TEST_F(BigReviewTest, ClearingTheCategoryIsOneChangeOfTheList)
{
    QSignalSpy rowsChanged(model.items(), &QAbstractItemModel::dataChanged);
    model.toggleCategory(userEssentials);
    // The single signal has to span the whole list, which the next two lines check by its first
    // and last row.
    ASSERT_EQ(rowsChanged.count(), 1);
    EXPECT_EQ(rowsChanged.first().at(0).toModelIndex().row(), 0);
    EXPECT_EQ(rowsChanged.first().at(1).toModelIndex().row(), kItems - 1);
    EXPECT_EQ(model.items()->value(kItems - 1, "accessibleValue"), "not selected");
    EXPECT_EQ(model.selectionTitle(), "Nothing selected");
}

// Another order lays the list again in one reset rather than thousands of moves.
TEST_F(BigReviewTest, ANewOrderIsOneReset)
{
    QSignalSpy moved(model.items(), &QAbstractItemModel::rowsMoved);
    QSignalSpy reset(model.items(), &QAbstractItemModel::modelReset);
    store->setSortKey(AppState::SortKey::name);
    // The new order is made by queued work, so the list has not changed until this has run.
    services.executor()->runAll();
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(reset.count(), 1);
    // This is the smallest item and would be last by size, so finding it first shows that the
    // order by name is in use.
    EXPECT_EQ(model.items()->value(0, "name"), "f00000");
}

namespace {

// A scan whose results the engine has handed over, the GUI thread's and the workers' shares of the
// work run apart.
class ReviewOnWorkersTest : public CleanupFixture {
protected:
    static constexpr int kItems = 50;

    void SetUp() override
    {
        model.setAppState(store.get());
        store->startScan();
        for (int i = 0; i < kItems; ++i)
            items << item(userEssentials, QStringLiteral(".cache/f%1").arg(i), 1000 + i);
        // Resolves the scan by hand so that SetUp decides how far the work that follows may run.
        junk.scans.back().result.resolve(QList<JunkCategory>{{userEssentials, items}});
        // Runs the main queue alone. The work it passes to the workers stays queued, so the store
        // is still scanning when a test begins.
        services.executor()->runMain();  // the scan's end reaches the GUI thread
    }
    // One turn: what the workers have queued, then what they hand back.
    void turn()
    {
        services.executor()->runBackground();
        services.executor()->runMain();
    }

    CleanupPageModel model;
    QAbstractItemModelTester itemsTester{model.items(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    // Counts from construction, so an early or partial insertion during SetUp would show up too.
    QSignalSpy inserted{model.items(), &QAbstractItemModel::rowsInserted};
    QList<JunkItem> items;
};

}  // namespace

// The sorting, the default ticks and the rows of a review are made on workers: the GUI thread
// only takes them over, the store's in one step and the rows in one insertion.
TEST_F(ReviewOnWorkersTest, TheReviewIsMadeOnWorkersAndTakenOverInOneStep)
{
    // The results have arrived but are not ready, so the store still shows a running scan and
    // nothing of the new review.
    EXPECT_TRUE(store->scanning());
    EXPECT_TRUE(store->scanResults().isEmpty());
    EXPECT_TRUE(store->selected().isEmpty());

    // Brings results, ticks and the end of the scan together, so no reader sees one without the
    // others.
    turn();
    EXPECT_FALSE(store->scanning());
    EXPECT_EQ(store->scanResults().size(), 1);
    EXPECT_EQ(store->selected().size(), kItems);
    EXPECT_EQ(store->review().selectedCount(), kItems);
    // Sizes are 1000 + i, so f49 with 1,049 bytes comes first.
    EXPECT_EQ(store->visibleCategories().value(0).items.value(0).name, "f49");  // largest first
    // The store is complete but the rows are not: they are a second piece of worker work, queued
    // once the review was known.
    EXPECT_EQ(model.items()->rowCount(), 0);

    turn();
    ASSERT_EQ(model.items()->rowCount(), kItems);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(model.items()->value(0, "name"), "f49");
    EXPECT_EQ(model.items()->value(0, "selected"), true);
    EXPECT_EQ(model.selectionTitle(), "50 items selected");
}

// A tick while the rows are on their way shows on them when they arrive.
TEST_F(ReviewOnWorkersTest, ATickWhileTheRowsAreBuiltShowsOnThem)
{
    // After this the store has its ticks while the list is still empty, which is the gap this test
    // needs.
    turn();
    const QString path = items[3].path.path();
    // Items start ticked, so this unticks f3 before it has a row.
    model.toggleItem(path);
    turn();
    ASSERT_EQ(model.items()->rowCount(), kItems);
    // Each row is selected unless it is the one toggled, so the tick made in between was neither
    // lost nor applied to another row.
    for (int row = 0; row < kItems; ++row)
        EXPECT_EQ(model.items()->value(row, "selected"), model.items()->value(row, "path") != path) << row;
}

// A cancel that meets the review being made keeps nothing of it.
TEST_F(ReviewOnWorkersTest, ACancelWhileTheReviewIsMadeKeepsNothing)
{
    // The workers' part is still queued at this point, so its result arrives after the cancel and
    // has to be dropped.
    store->cancelScan();
    services.executor()->runAll();
    EXPECT_FALSE(store->scanning());
    // The cancelled scan does not count as one, so the page stays on its first landing.
    EXPECT_FALSE(store->hasScanned());
    EXPECT_TRUE(store->scanResults().isEmpty());
    EXPECT_TRUE(store->selected().isEmpty());
    EXPECT_EQ(model.items()->rowCount(), 0);
}

TEST(CleanupPageModelSizes, SizeTextTakesAnyNumber)
{
    // Takes a double, which can hold values that no qint64 can. Negative numbers and NaN read as 0
    // B, and 1e30 and infinity are held at the largest qint64, since converting them directly is
    // undefined in C++.
    const struct {
        double bytes;
        QString text;
    } cases[] = {
        {0, "0 B"}, {999, "999 B"}, {1'500, "1.5 KB"}, {-3, "0 B"}, {std::numeric_limits<double>::quiet_NaN(), "0 B"},
        {1e30, "9223372.0 TB"}, {std::numeric_limits<double>::infinity(), "9223372.0 TB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanupPageModel::sizeText(c.bytes), c.text) << c.bytes;
}

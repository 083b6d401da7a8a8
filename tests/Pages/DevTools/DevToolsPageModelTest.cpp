/*
 * Checks the Developer tools page model without any QML. A test makes a store, usually with a
 * finished scan of small made-up projects, attaches the model to it and compares the texts, states
 * and list rows the model offers. Actions go in through the model and are checked in the store's
 * selection or in the recorded scans and cleans, which the test finishes itself. List models run
 * under Qt's model tester, so a wrong change signal fails a test even where no assertion looks.
 */
#include "DevToolsStore.h"
#include "Pages/DevTools/DevToolsPageModel.h"
#include "Support/QtPrinters.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <gmock/gmock.h>

namespace {

class DevToolsModel : public DevToolsStore {
protected:
    // The figures in the tests come from these sizes: web is 3.2 MB in two folders, app 1.0 MB and
    // cli 5.0 MB, 9.2 MB together.
    DevProject web = stackProject("web", DevStack::node, {{"node_modules", 3'000'000}, {"dist", 200'000}});
    DevProject app = stackProject("app", DevStack::node, {{"node_modules", 1'000'000}});
    DevProject cli = stackProject("cli", DevStack::rust, {{"target", 5'000'000}});

    // The model over a store, with every list it shows under a tester.
    void attach(AppState* store)
    {
        model.setAppState(store);
        // In fatal mode the tester aborts at the first inconsistent signal or index. It stays
        // attached for the rest of the test and so covers later filtering, selection and cleaning
        // as well.
        testers.push_back(std::make_unique<QAbstractItemModelTester>(model.chips(), QAbstractItemModelTester::FailureReportingMode::Fatal));
        testers.push_back(std::make_unique<QAbstractItemModelTester>(model.projects(), QAbstractItemModelTester::FailureReportingMode::Fatal));
    }
    // Reads one role down all rows as text, so booleans come out as "true" or "false" and counts
    // as "3". One comparison then checks values, order and row count together.
    QStringList column(KeyedListModel* list, const QByteArray& role) const
    {
        QStringList values;
        for (int row = 0; row < list->rowCount(); ++row)
            values << list->value(row, role).toString();
        return values;
    }
    // Each project row carries its own folder list as an object in the "folders" role; the cast
    // gives null for a row without one. attach() puts no tester on these inner lists.
    KeyedListModel* folders(int row) { return qobject_cast<KeyedListModel*>(model.projects()->value(row, "folders").value<QObject*>()); }

    // The testers are declared after the model and so are destroyed before it. The store is a
    // local of each test and goes earlier still, while the model is alive.
    DevToolsPageModel model;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

}  // namespace

TEST_F(DevToolsModel, ANewPageStartsInListViewWithNoFilterAndTheStoresSelection)
{
    auto store = scanned({cli, web, app});
    // Set before the model is attached, so the model has to read a selection that already exists
    // rather than wait for a change signal.
    store->setDevSelected({folder(web, 0)});
    attach(store.get());
    EXPECT_EQ(model.viewMode(), "list");
    EXPECT_EQ(model.stackFilter(), "");
    EXPECT_EQ(model.contentState(), "projects");
    EXPECT_EQ(column(model.projects(), "projectId"), (QStringList{cli.id, web.id, app.id}));
    EXPECT_EQ(column(model.projects(), "expanded"), (QStringList{"false", "false", "false"}));
    EXPECT_EQ(model.projects()->value(1, "checkOpacity").toDouble(), 0.65);  // one of two folders
    EXPECT_EQ(model.selectedSizeText(), "3.0 MB");
    EXPECT_EQ(model.cleanLabel(), "Clean 3.0 MB");
    EXPECT_FALSE(model.cleanDisabled());
    // The found total covers all three projects, 5.0 + 3.2 + 1.0 MB, whatever is selected.
    EXPECT_EQ(model.foundText(), "of 9.2 MB found");
    EXPECT_EQ(model.headerSubtitle(), "3 projects · 9.2 MB reclaimable");
}

TEST_F(DevToolsModel, TheFirstScanShowsTheLoadingStateAndTheSamePercentTwice)
{
    auto store = makeStore();
    attach(store.get());
    EXPECT_EQ(model.contentState(), "empty");
    model.load();
    ASSERT_EQ(pages.devScans.size(), 1u);
    EXPECT_EQ(model.contentState(), "loading");
    EXPECT_FALSE(model.showsStrip());
    EXPECT_FALSE(model.showsSelectAll());
    pages.devScans[0].progress(0.439);
    services.runPending();
    // The percentage is cut, not rounded: 0.439 shows as 43%. The raw fraction is still handed out
    // unchanged for the progress display.
    EXPECT_EQ(model.headerSubtitle(), "Scanning · 43%");
    EXPECT_EQ(model.rescanLabel(), "Scanning · 43%");
    EXPECT_DOUBLE_EQ(model.rescanProgress().toDouble(), 0.439);

    finish(pages.devScans[0].result, QList<DevProject>{});
    // A scan that finds nothing ends in the same state as a page that was not scanned yet.
    EXPECT_EQ(model.contentState(), "empty");
    EXPECT_EQ(model.headerSubtitle(), "Scan your code folders for build & dependency caches.");
    EXPECT_EQ(model.cleanLabel(), "Clean");
    EXPECT_TRUE(model.cleanDisabled());
    // No scan is expressed by an invalid value rather than by 0, which would read as a scan just
    // begun.
    EXPECT_FALSE(model.rescanProgress().isValid());
    EXPECT_EQ(model.chips()->rowCount(), 0);
}

TEST_F(DevToolsModel, ARescanKeepsTheListAndSelectAllButHidesTheStrip)
{
    auto store = scanned({web, cli});
    attach(store.get());
    EXPECT_TRUE(model.showsStrip());
    model.rescan();
    EXPECT_EQ(pages.devScans.size(), 2u);
    model.rescan();  // waits for the running scan
    EXPECT_EQ(pages.devScans.size(), 2u);
    EXPECT_FALSE(model.showsStrip());
    // The earlier results stay usable during a rescan, unlike in the first scan, where there is
    // nothing to select.
    EXPECT_TRUE(model.showsSelectAll());
    EXPECT_EQ(model.contentState(), "projects");
    finish(pages.devScans[1].result, QList<DevProject>{web, cli});
    EXPECT_TRUE(model.showsStrip());
}

TEST_F(DevToolsModel, ChipsFilterByEcosystemAndToggle)
{
    auto store = scanned({web, cli, app});
    attach(store.get());
    EXPECT_EQ(column(model.chips(), "chipId"), (QStringList{"all", "stack-rust", "stack-node"}));  // 5 MB before 4.2 MB
    EXPECT_EQ(column(model.chips(), "label"), (QStringList{"All", "Rust", "Node.js"}));
    EXPECT_EQ(column(model.chips(), "count"), (QStringList{"3", "1", "2"}));
    EXPECT_EQ(column(model.chips(), "selected"), (QStringList{"true", "false", "false"}));

    model.chipAction("stack-node");
    EXPECT_EQ(model.stackFilter(), "node");
    EXPECT_EQ(column(model.projects(), "projectId"), (QStringList{web.id, app.id}));
    EXPECT_EQ(column(model.chips(), "selected"), (QStringList{"false", "false", "true"}));
    EXPECT_EQ(column(model.chips(), "count"), (QStringList{"3", "1", "2"}));  // All counts every project
    // The project count follows the filter but the size does not: the two Node.js projects hold
    // 4.2 MB, while the header keeps the 9.2 MB of all three.
    EXPECT_EQ(model.headerSubtitle(), "2 projects · 9.2 MB reclaimable");

    model.chipAction("stack-rust");  // straight to another ecosystem
    EXPECT_EQ(model.stackFilter(), "rust");
    model.chipAction("stack-rust");  // the selected chip clears the filter
    EXPECT_EQ(model.stackFilter(), "");
    model.chipAction("stack-rust");
    // The "all" chip clears the filter by itself, with no need to press the selected chip again.
    model.chipAction("all");
    EXPECT_EQ(model.stackFilter(), "");
}

TEST_F(DevToolsModel, AFilterWhoseEcosystemIsGoneShowsTheFilteredEmptyState)
{
    auto store = scanned({web, cli});
    attach(store.get());
    model.chipAction("stack-rust");
    // The forced rescan loses the one Rust project while the filter still points at Rust.
    store->devProjectsIfNeeded(true);
    finish(pages.devScans.back().result, QList<DevProject>{web});
    EXPECT_EQ(model.contentState(), "filteredEmpty");
    EXPECT_EQ(model.filteredEmptyTitle(), "No Rust projects in this filter");
    // "All" and "Node.js" remain, and neither is selected because the filter is kept, not dropped
    // with its chip.
    EXPECT_EQ(column(model.chips(), "selected"), (QStringList{"false", "false"}));
    EXPECT_FALSE(model.showsSelectAll());
    // With no project to show, the header falls back to the text of a page without results,
    // although a project exists behind the filter.
    EXPECT_EQ(model.headerSubtitle(), "Scan your code folders for build & dependency caches.");
    model.clearFilter();
    EXPECT_EQ(model.contentState(), "projects");
    EXPECT_EQ(model.chips()->value(0, "selected").toBool(), true);
}

TEST_F(DevToolsModel, SelectionControlsWriteTheStoresSelection)
{
    auto store = scanned({web, cli});
    attach(store.get());
    EXPECT_EQ(model.selectAllLabel(), "Select all");
    EXPECT_EQ(model.selectAllSymbol(), "checkmark.circle");

    model.toggle(folder(web, 1));
    EXPECT_EQ(store->devSelected(), QSet<QString>{folder(web, 1)});
    // One of two folders is a partial selection: the box is not checked, and the opacity of 0.65
    // in place of 1.0 sets it apart.
    EXPECT_EQ(model.projects()->value(0, "checked").toBool(), false);
    EXPECT_EQ(model.projects()->value(0, "checkOpacity").toDouble(), 0.65);
    EXPECT_EQ(folders(0)->value(1, "selected").toBool(), true);
    EXPECT_EQ(folders(0)->value(1, "accessibleValue").toString(), "selected");

    model.toggleAll(web.id);  // partial: all of it
    EXPECT_EQ(store->devSelected(), (QSet<QString>{folder(web, 0), folder(web, 1)}));
    EXPECT_EQ(model.projects()->value(0, "checked").toBool(), true);
    EXPECT_EQ(model.projects()->value(0, "checkOpacity").toDouble(), 1.0);

    model.selectAll();
    EXPECT_EQ(store->devSelected(), (QSet<QString>{folder(web, 0), folder(web, 1), folder(cli, 0)}));
    EXPECT_EQ(model.selectAllLabel(), "Deselect all");
    EXPECT_EQ(model.selectAllSymbol(), "checkmark.circle.fill");
    model.toggleAll(web.id);  // all: none of it, the other project untouched
    EXPECT_EQ(store->devSelected(), QSet<QString>{folder(cli, 0)});
    // One of three folders is selected here, so the first call completes the selection and the
    // second, finding everything selected, empties it.
    model.selectAll();
    model.selectAll();
    EXPECT_TRUE(store->devSelected().isEmpty());
}

TEST_F(DevToolsModel, FolderRowsFollowTheStoredOrder)
{
    // A byte-wise sort by name would put "Build" second, so the expected order shows that the rows
    // are not sorted that way.
    DevProject many = stackProject("many", DevStack::python, {{".venv", 1'234}, {"__pycache__", 10}, {"Build", 1}});
    many.cleanables[0].itemCount = 12'345;
    auto store = scanned({many});
    attach(store.get());
    KeyedListModel* rows = folders(0);
    ASSERT_TRUE(rows);
    // The inner list gets its own tester, as attach() watches the outer ones.
    QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(column(rows, "name"), (QStringList{".venv", "__pycache__", "Build"}));
    EXPECT_EQ(column(rows, "symbol"), (QStringList{"shippingbox", "square.3.layers.3d", "folder"}));
    EXPECT_EQ(column(rows, "last"), (QStringList{"false", "false", "true"}));
    // The visible text groups the digits, while the accessible name below gives the same count as
    // plain 12345.
    EXPECT_EQ(rows->value(0, "itemsText").toString(), "12,345 items");
    EXPECT_EQ(rows->value(1, "itemsText").toString(), "1 item");
    // Sizes use decimal units: 1,234 bytes are 1.2 KB.
    EXPECT_EQ(rows->value(0, "accessibleName").toString(), ".venv, 1.2 KB, 12345 items");
    EXPECT_EQ(rows->value(0, "accessibleValue").toString(), "not selected");
    EXPECT_EQ(model.projects()->value(0, "detailText").toString(), "3 · Python");
    EXPECT_EQ(model.projects()->value(0, "displayPath").toString(), "~/Code/many");
    EXPECT_EQ(model.projects()->value(0, "path").toString(), home.path("Code/many"));
}

TEST_F(DevToolsModel, OpenCardsStayOpenAcrossViewsAndFilters)
{
    auto store = scanned({web, cli});
    attach(store.get());
    QSignalSpy changes(model.projects(), &QAbstractItemModel::dataChanged);
    model.toggleExpanded(cli.id);
    EXPECT_EQ(column(model.projects(), "expanded"), (QStringList{"false", "true"}));
    EXPECT_EQ(changes.count(), 1);  // only that card's row
    model.setViewMode("grid");
    // The filter takes the Rust card out of the list while it is open. It has to come back open,
    // so the expanded state cannot live in the row alone.
    model.chipAction("stack-node");
    model.setViewMode("list");
    model.clearFilter();
    EXPECT_EQ(column(model.projects(), "expanded"), (QStringList{"false", "true"}));
    model.toggleExpanded(cli.id);
    EXPECT_EQ(column(model.projects(), "expanded"), (QStringList{"false", "false"}));
}

TEST_F(DevToolsModel, TheConfirmationCountsOnlySelectedFoldersOfTheCurrentProjects)
{
    auto store = scanned({web, cli});
    attach(store.get());
    // Ids left from an earlier scan do not inflate the count.
    store->setDevSelected({folder(web, 0), folder(cli, 0), home.path("Code/gone/node_modules")});
    const ZestConfirmContent content = model.confirmContent();
    EXPECT_EQ(content.title, "Purge selected build & cache folders?");
    // 3.0 MB from web and 5.0 MB from cli; the path that belongs to no current project adds
    // neither a folder nor a size.
    EXPECT_EQ(content.message, "2 folders · 8.0 MB. Everything can be regenerated by rerunning your package manager.");

    model.confirm();
    EXPECT_TRUE(store->devCleaning());
    EXPECT_EQ(model.cleanLabel(), "Cleaning · 0%");
    EXPECT_TRUE(model.cleanDisabled());
    ASSERT_EQ(pages.devCleans.size(), 1u);
    // The clean receives the folders' full records, in project order, and the stale path is not
    // among them.
    EXPECT_EQ(pages.devCleans[0].folders, (QList<DevCleanable>{web.cleanables[0], cli.cleanables[0]}));
    finish(pages.devCleans[0].result, DevProjectsService::CleanOutcome{8'000'000, 0});
    EXPECT_EQ(column(model.projects(), "projectId"), QStringList{web.id});  // cli had nothing left
    // Only "node_modules" of web was cleaned, so the project stays with the folder that was not
    // selected.
    EXPECT_EQ(column(folders(0), "name"), QStringList{"dist"});
    EXPECT_EQ(model.cleanLabel(), "Clean");
    EXPECT_FALSE(store->toast());
}

// The clean's button counts the clean's own folders, not the figure the finished scan left.
TEST_F(DevToolsModel, TheCleanShowsItsOwnProgressFromZero)
{
    auto store = makeStore();
    store->devProjectsIfNeeded();
    // Leaves the scan's figure at its maximum, so a clean that reused it would begin at 100%
    // rather than 0%.
    pages.devScans.back().progress(1.0);
    finish(pages.devScans.back().result, QList<DevProject>{web, cli});
    attach(store.get());
    store->setDevSelected({folder(web, 0), folder(cli, 0)});

    model.confirm();
    EXPECT_EQ(model.cleanLabel(), "Cleaning · 0%");
    ASSERT_EQ(pages.devCleans.size(), 1u);
    ASSERT_TRUE(pages.devCleans[0].progress);
    pages.devCleans[0].progress(0.5);
    EXPECT_EQ(model.cleanLabel(), "Cleaning · 50%");
    EXPECT_FALSE(model.rescanProgress().isValid());  // the rescan button shows nothing of the clean
    finish(pages.devCleans[0].result, DevProjectsService::CleanOutcome{8'000'000, 0});
    EXPECT_EQ(model.cleanLabel(), "Clean");
}

TEST_F(DevToolsModel, CopiesGoToTheClipboardWithAToast)
{
    auto store = scanned({web});
    attach(store.get());
    model.copyPath(web.path.toLocalFile());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), home.path("Code/web"));
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->text, "Path copied");
    EXPECT_EQ(store->toast()->icon, "checkmark.circle.fill");
    EXPECT_DOUBLE_EQ(store->toast()->duration, 2.4);
    EXPECT_FALSE(store->toast()->action);
    // The text is copied as the row shows it: 3,000,000 + 200,000 bytes read as 3.2 MB.
    model.copySize(model.projects()->value(0, "sizeText").toString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "3.2 MB");
    // The second toast has taken the place of the first.
    EXPECT_EQ(store->toast()->text, "Size copied");
}

TEST_F(DevToolsModel, NudgeTargetsFollowTheEcosystemsShown)
{
    auto store = scanned({web, cli});
    attach(store.get());
    // The chips stand as "all", "stack-rust", "stack-node", as 5.0 MB comes before 3.2 MB. An
    // empty filter counts as "all" at index 0; the nudge goes from there to index 2, and the
    // opposite one goes from index 2 back to 0.
    EXPECT_EQ(model.nudgeTarget("", true), "stack-node");  // index 2 is the last of three
    EXPECT_EQ(model.nudgeTarget("stack-node", false), "all");
}

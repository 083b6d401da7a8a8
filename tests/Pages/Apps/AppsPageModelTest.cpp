/*
 * Drives AppsPageModel the way the page does, through clicks, hovering, focus moves and
 * uninstalls, and reads back its rows and texts. The fixture joins the model to a real store whose
 * services are fakes: a test answers a held request with finish(), moves time with
 * services.advance() and runs queued reads with services.runPending(). Attaching the store leaves
 * one scan waiting, so tests begin with load(), which answers it. What the model passes outwards,
 * such as links to open or text to copy, lands in lists of the fixture.
 */
#include "Pages/Apps/AppsPageModel.h"
#include "Services/ActivityLog.h"
#include "State/PageStoreFixture.h"
#include "Support/QtPrinters.h"

#include <QAbstractItemModelTester>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// The page's model over a store on fake services: the scans, updates and uninstalls are held
// until the test answers them, time is fake, and the page's own reads run on the store's executor.
class AppsModel : public PageStoreFixture {
protected:
    AppsModel()
    {
        // The sources go in before the store, so the model has its executor and callbacks by the
        // time it is attached. The callbacks write to members of this fixture.
        store = makeStore();
        model.setSources({.executor = store->executor(),
                          .isRunning = [this](const AppEntry& entry) { return runningNames.contains(entry.name); },
                          .reveal = [this](const QUrl& url) { revealed << url; },
                          .launch = [this](const QUrl& url) { launched << url; },
                          .copyText = [this](const QString& text) { copied << text; },
                          .openUrl = [this](const QUrl& url) { opened << url; }});
        model.setAppState(store.get());
    }
    // Reads still queued hold the executor; they end with the test.
    ~AppsModel() override { services.runPending(); }

    // The whole size is put down to the application itself, with no support or cache share. The id
    // is the path that url points to, which is why copying the path is expected to yield the id.
    static AppEntry app(const char* name, qint64 size, const char* version = "1.0")
    {
        AppEntry entry;
        entry.name = QString::fromUtf8(name);
        entry.id = QStringLiteral("/Applications/%1.app").arg(entry.name);
        entry.url = QUrl::fromLocalFile(entry.id);
        entry.developer = QStringLiteral("Example");
        entry.bundleID = QStringLiteral("org.example.") + entry.name.toLower();
        entry.version = QString::fromUtf8(version);
        entry.sizeBytes = size;
        entry.appBytes = size;
        return entry;
    }

    // Answers the newest scan and the newest update lookup, so both must have been requested
    // already. With the default argument no application has an update.
    void load(const QList<AppEntry>& apps, const AppState::AppUpdates& updates = {})
    {
        finish(pages.appScans.back(), apps);
        finish(pages.updateLookups.back().result, updates);
    }
    // Reads the ids through the list model's role, in row order, so it sees the filtered and
    // sorted rows rather than the store's own list.
    QStringList shownIds()
    {
        QStringList ids;
        for (int row = 0; row < model.apps()->rowCount(); ++row)
            ids << model.apps()->value(row, "appId").toString();
        return ids;
    }
    QString role(int row, const char* name) { return model.apps()->value(row, name).toString(); }

    // Members are destroyed in reverse order: the tester goes before the model it watches, and the
    // model before the store it points to.
    std::unique_ptr<AppState> store;
    AppsPageModel model;
    // Watches the signals of the row model during each test and aborts on an inconsistent one, for
    // instance rows removed without notice.
    QAbstractItemModelTester tester{model.apps(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    QStringList runningNames;
    QList<QUrl> revealed, launched, opened;
    QStringList copied;

    // By size the order is viewer, editor, player, while the tests load them as editor, player,
    // viewer. A test can therefore tell the sorted order from the store's.
    const AppEntry editor = app("Editor", 3'000'000, "1.0");
    const AppEntry player = app("Player", 2'000'000, "2.0");
    const AppEntry viewer = app("Viewer", 1'234'567'890, "3.0");
};

}  // namespace

TEST_F(AppsModel, AsksForTheListOnceAndShowsLoadingThenTheSearchedRows)
{
    ASSERT_EQ(pages.appScans.size(), 1u);
    EXPECT_EQ(model.contentState(), "loading");
    load({editor, player, viewer});
    EXPECT_EQ(model.contentState(), "grid");
    EXPECT_EQ(shownIds(), (QStringList{viewer.id, editor.id, player.id}));
    // The sum is 1,239,567,890 bytes, shown as 1.2 GB in decimal units. The tile has a shorter
    // form without decimals, the "1 GB" below.
    EXPECT_EQ(model.subtitle(), "3 apps · 1.2 GB installed");
    EXPECT_EQ(role(0, "tileSizeText"), "1 GB");
    EXPECT_EQ(role(0, "sizeText"), "1.2 GB");
    EXPECT_EQ(role(0, "subtitle"), "Example · v3.0");
    EXPECT_EQ(role(0, "accessibleName"), "Viewer, Example, version 3.0, 1.2 GB");
    EXPECT_EQ(role(0, "usedText"), "Never used");
    // A row is divided from the one after it, so the last row has no line.
    EXPECT_TRUE(model.apps()->value(1, "divided").toBool());
    EXPECT_FALSE(model.apps()->value(2, "divided").toBool());

    store->setAppsQuery(QStringLiteral(" PLAY "));
    EXPECT_EQ(shownIds(), QStringList{player.id});
    EXPECT_EQ(model.subtitle(), "1 app · 2.0 MB installed");
    store->setAppsQuery(QStringLiteral("zzz"));
    EXPECT_EQ(model.contentState(), "noMatch");
    // Count and sum cover the rows that match, not the whole list.
    EXPECT_EQ(model.subtitle(), "0 apps · 0 B installed");
    store->setAppsQuery({});
    model.setGridMode(false);
    EXPECT_EQ(model.contentState(), "list");
    model.toggleSort();  // by last use: all never used, so the store's order
    EXPECT_EQ(shownIds(), (QStringList{editor.id, player.id, viewer.id}));

    // With the query empty again, a list without entries reads "none", which is kept apart from
    // the "noMatch" of a search.
    store->removeApp(editor);
    store->removeApp(player);
    store->removeApp(viewer);
    EXPECT_EQ(model.contentState(), "none");
}

TEST_F(AppsModel, AReloadOfAShownListIsOnlyAMarkBesideTheSubtitle)
{
    load({editor});
    EXPECT_FALSE(model.reloading());
    // The forced scan is left unanswered, so the model stays in the reloading state while the old
    // rows remain on show.
    store->appsIfNeeded(true);
    EXPECT_TRUE(model.reloading());
    EXPECT_EQ(model.contentState(), "grid");
}

TEST_F(AppsModel, ClicksReturnAndEscapeToggleTheSelection)
{
    load({editor, player, viewer});
    // The index is the row on show: player is the smallest and so comes third. A click moves the
    // focus as well as the selection.
    model.clickTile(player.id, 2);
    EXPECT_EQ(model.selectedId(), player.id);
    EXPECT_EQ(model.focusedIndex(), 2);
    EXPECT_TRUE(model.hasDetail());
    model.askUninstall();
    model.select(editor.id);  // another application closes the confirmation
    EXPECT_FALSE(model.confirmingUninstall());
    model.select(editor.id);  // the selected one again deselects
    EXPECT_TRUE(model.selectedId().isEmpty());

    // Calling select() on editor did not move the focus, which is still 2 from the click, so
    // player is chosen here.
    model.activateFocused();  // Return on the focused tile
    EXPECT_EQ(model.selectedId(), player.id);
    model.activateFocused();
    EXPECT_TRUE(model.selectedId().isEmpty());

    EXPECT_FALSE(model.clearSelection());  // Escape with nothing selected goes on
    model.select(viewer.id);
    EXPECT_TRUE(model.clearSelection());
    EXPECT_TRUE(model.selectedId().isEmpty());
}

TEST_F(AppsModel, ASearchHidesTheDetailsAndAFocusBeyondTheEndSelectsNothing)
{
    load({editor, player, viewer});
    model.select(player.id);
    // Hovering moves the focus to row 2, which the search below then takes out of range.
    model.hoverEntered(player.id, 2);
    store->setAppsQuery(QStringLiteral("view"));
    EXPECT_FALSE(model.hasDetail());
    // The selection outlives the search although its row is hidden; only the details go.
    EXPECT_EQ(model.selectedId(), player.id);
    EXPECT_EQ(model.focusedIndex(), 2);  // kept, but outside the one shown
    model.clearSelection();
    model.activateFocused();
    EXPECT_TRUE(model.selectedId().isEmpty());
    // One step back from 2 is 1, and with a single row shown that is held to 0. The stale focus is
    // thus repaired by the next move.
    model.moveFocus(-1, 0);
    EXPECT_EQ(model.focusedIndex(), 0);
    store->setAppsQuery({});
    model.select(player.id);
    EXPECT_TRUE(model.hasDetail());
}

TEST_F(AppsModel, GridWidthSetsTheColumnsThatUpAndDownMoveBy)
{
    load({editor, player, viewer, app("A", 9), app("B", 8)});
    // Before the page reports a width, six columns are assumed.
    EXPECT_EQ(model.gridColumns(), 6);
    model.setGridWidth(226);
    EXPECT_EQ(model.gridColumns(), 2);
    model.moveFocus(0, 1);
    EXPECT_EQ(model.focusedIndex(), 2);
    // Right and down from 2 is 2 + 1 + 2 = 5, held to 4, the last of five tiles.
    model.moveFocus(1, 1);
    EXPECT_EQ(model.focusedIndex(), 4);
}

TEST_F(AppsModel, LeavingATileClearsTheHoverOnlyWhileItStillNamesIt)
{
    load({editor, player});
    model.hoverEntered(editor.id, 0);
    model.hoverEntered(player.id, 1);
    model.hoverLeft(editor.id);  // arrives after the next tile's enter
    EXPECT_EQ(model.hoveredId(), player.id);
    EXPECT_EQ(model.focusedIndex(), 1);
    model.hoverLeft(player.id);
    EXPECT_TRUE(model.hoveredId().isEmpty());
}

TEST_F(AppsModel, RowsShowAnUpdateBeforeRunningAndTheRunningSetIsReadAgain)
{
    // Set before loading, because the read queued by the load takes these names when it runs.
    runningNames = {QStringLiteral("Editor"), QStringLiteral("Player")};
    load({editor, player, viewer},
         {{editor.bundleID, AppUpdateInfo{QStringLiteral("1.1"), 11}}, {player.bundleID, AppUpdateInfo{QStringLiteral("2.0"), 12}}});
    services.runPending();  // the running read
    EXPECT_EQ(model.runningBundleIDs(), (QSet<QString>{editor.bundleID, player.bundleID}));
    // Rows are in size order: viewer 0, editor 1, player 2. Editor is running as well, but the
    // update takes the badge.
    EXPECT_EQ(role(1, "badge"), "update");
    EXPECT_EQ(role(1, "badgeText"), "Update");
    EXPECT_EQ(role(2, "badge"), "running");  // the same version on offer is no update
    EXPECT_EQ(role(0, "badge"), "");

    runningNames = {QStringLiteral("Viewer")};
    // Reaching the refresh time only queues another read; the badges change once runPending() has
    // carried it out.
    services.advance(AppsPageModel::runningRefresh.count() / 1000.0);
    services.runPending();
    EXPECT_EQ(role(0, "badge"), "running");
    EXPECT_EQ(role(2, "badge"), "");
}

TEST_F(AppsModel, TheDetailsSplitTheSizeAndOfferTheUpdate)
{
    // The parts add up to the unchanged total: 2.0 MB and 1.0 MB make 3.0 MB. The address lies in
    // the test's home, so that the location can be shortened to "~"; the id stays as it was.
    AppEntry withSupport = editor;
    withSupport.appBytes = 2'000'000;
    withSupport.supportBytes = 1'000'000;
    withSupport.cacheBytes = 0;
    withSupport.url = QUrl::fromLocalFile(home.path(QStringLiteral("Applications/Editor.app")));
    load({withSupport, player}, {{editor.bundleID, AppUpdateInfo{QStringLiteral("1.1"), 11}}});
    model.select(withSupport.id);
    const QVariantMap detail = model.detail();
    EXPECT_EQ(detail.value("appText"), "2.0 MB");
    EXPECT_EQ(detail.value("supportText"), "1.0 MB");
    EXPECT_EQ(detail.value("cacheText"), "0 B");
    EXPECT_EQ(detail.value("totalText"), "3.0 MB");
    EXPECT_EQ(detail.value("lastUsedText"), "Never");
    EXPECT_EQ(detail.value("locationText"), "~/Applications/Editor.app");
    EXPECT_EQ(detail.value("versionText"), "v1.0");
    EXPECT_TRUE(detail.value("hasUpdate").toBool());
    EXPECT_EQ(detail.value("updateText"), "Update to v1.1");

    model.select(player.id);
    EXPECT_FALSE(model.detail().value("hasUpdate").toBool());
}

TEST_F(AppsModel, TheStoreHandOffIsBusyFor1point6SecondsPerClick)
{
    load({editor}, {{editor.bundleID, AppUpdateInfo{QStringLiteral("1.1"), 11}}});
    model.select(editor.id);
    model.openStore();
    EXPECT_TRUE(model.openingStore());
    services.advance(1.0);
    model.openStore();  // a second timer; the first to end clears the busy look
    // It is now 1.7 seconds. The first timer was due at 1.6, while the second would last until
    // 2.6.
    services.advance(0.7);
    EXPECT_FALSE(model.openingStore());
}

TEST_F(AppsModel, ASuccessfulUninstallDropsTheEntryNotesItAndClosesItsPanel)
{
    load({editor, player});
    model.select(editor.id);
    model.askUninstall();
    model.confirmUninstall();
    EXPECT_EQ(model.uninstallingId(), editor.id);
    EXPECT_FALSE(model.confirmingUninstall());
    ASSERT_EQ(pages.uninstalls.size(), 1u);
    EXPECT_EQ(pages.uninstalls[0].app, editor);

    // Selecting another application is allowed while the first is being removed, but a second
    // removal is not started.
    model.select(player.id);
    model.askUninstall();
    model.confirmUninstall();  // one at a time: ignored, the card stays
    EXPECT_EQ(pages.uninstalls.size(), 1u);
    EXPECT_TRUE(model.confirmingUninstall());
    // Going back to editor makes it the selected one when its removal is applied, so that the
    // closing of its panel can be checked.
    model.select(editor.id);

    // The answer alone changes nothing yet: the entry stays for 0.7 seconds, so it is there at 0.6
    // and gone a tenth later.
    finish(pages.uninstalls[0].result, true);
    services.advance(0.6);
    EXPECT_EQ(shownIds(), (QStringList{editor.id, player.id}));  // still showing the removal
    services.advance(0.1);
    EXPECT_EQ(shownIds(), QStringList{player.id});
    EXPECT_TRUE(model.selectedId().isEmpty());
    EXPECT_TRUE(model.uninstallingId().isEmpty());
    EXPECT_FALSE(model.uninstallFailed());
    ASSERT_TRUE(store->activity());
    EXPECT_EQ(store->activity()->front().title, "Uninstalled Editor");
}

TEST_F(AppsModel, AnotherSelectionMadeDuringTheUninstallStays)
{
    load({editor, player});
    model.select(editor.id);
    // The confirmation card need not be open; confirming acts on the selected application.
    model.confirmUninstall();
    model.select(player.id);  // tiles stay clickable meanwhile
    finish(pages.uninstalls[0].result, true);
    services.advance(0.7);
    EXPECT_EQ(model.selectedId(), player.id);
    EXPECT_EQ(shownIds(), QStringList{player.id});
}

TEST_F(AppsModel, AFailedUninstallKeepsEverythingAndTheAlertNamesThatApplication)
{
    load({editor, player});
    model.select(editor.id);
    model.confirmUninstall();
    model.select(player.id);
    finish(pages.uninstalls[0].result, false);
    // A failure is announced after 0.4 seconds, so not yet at 0.3.
    services.advance(0.3);
    EXPECT_FALSE(model.uninstallFailed());
    services.advance(0.1);
    EXPECT_TRUE(model.uninstallFailed());
    // The name comes from the application whose removal failed, although player is selected by
    // now.
    EXPECT_EQ(model.failureMessage(), "Editor is still running or couldn't be moved to the Trash. Quit it and try again.");
    EXPECT_EQ(shownIds(), (QStringList{editor.id, player.id}));
    EXPECT_EQ(model.selectedId(), player.id);
    EXPECT_TRUE(model.uninstallingId().isEmpty());
    // No activity loaded and an empty list both mean that nothing was noted.
    EXPECT_TRUE(!store->activity() || store->activity()->isEmpty());
    model.dismissFailure();
    EXPECT_FALSE(model.uninstallFailed());
}

TEST_F(AppsModel, ARemovalStillPendingWhenThePageGoesIsAppliedAllTheSame)
{
    load({editor, player});
    {
        AppsPageModel page;
        page.setSources(AppsPageModel::Sources{.executor = store->executor()});
        page.setAppState(store.get());
        page.select(editor.id);
        page.confirmUninstall();
        ASSERT_EQ(pages.uninstalls.size(), 1u);
        // Time is not advanced after this answer, so the delay before the removal is still running
        // when the page is destroyed. The store must drop the entry nonetheless, or it would list
        // an application that is gone.
        finish(pages.uninstalls[0].result, true);
    }
    EXPECT_EQ(idsOf(*store->appEntries()), QStringList{player.id});
}

TEST_F(AppsModel, ItemActionsRevealOpenAndCopy)
{
    load({viewer});
    model.reveal(viewer.id);
    EXPECT_EQ(revealed, QList<QUrl>{viewer.url});
    model.open(viewer.id);
    // Opening goes through the executor and needs this run, whereas revealing has taken effect at
    // once.
    services.runPending();
    EXPECT_EQ(launched, QList<QUrl>{viewer.url});
    model.copyPath(viewer.id);
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->text, "Path copied");
    model.copySize(viewer.id);
    // Both copies are in the list, in order. The size is copied as the text on show, not as a
    // number of bytes.
    EXPECT_EQ(copied, (QStringList{viewer.id, "1.2 GB"}));
    EXPECT_EQ(store->toast()->text, "Size copied");
    EXPECT_EQ(store->toast()->icon, "checkmark.circle.fill");
}

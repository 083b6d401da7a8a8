/*
 * Checks which listed items the panel ticks, and when, over a store built on test services. A
 * finished scan or a changed list ticks everything listed; single toggles and the whole-tab toggle
 * then alter the selection, a set of ids that may also hold ids no longer listed, which the counts
 * leave out. Other tests follow the active tab as tabs come and go, the wait for disk figures
 * after a restored scan, and the texts the view reads. Queued work completes when a test calls
 * services.runPending().
 */
#include "MenuBar/PanelFixture.h"
#include "Support/QtPrinters.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using SelectionTest = PanelFixture;

// Sorted to match selectedIds(), since the selection is a set whose iteration order is not
// defined.
QStringList ids(std::initializer_list<JunkItem> items)
{
    QStringList all;
    for (const JunkItem& i : items)
        all << idOf(i);
    all.sort();
    return all;
}

}  // namespace

TEST_F(SelectionTest, StartsEmptyAndTicksEveryListedItemOnceShown)
{
    EXPECT_EQ(panel->section(), MenuBarModel::Section::noScan);
    EXPECT_EQ(panel->tabs().rowCount(), 0);
    // Showing the panel before any scan must not use up the one-time ticking, or the first results
    // would arrive unticked.
    panel->shown();
    services.runPending();
    EXPECT_FALSE(panel->didInitializeSelection());  // nothing listed: it waits for a list

    const QList<JunkCategory> results = mixedResults();
    scanWith(results);
    const auto& sys = results[0].items;
    const auto& app = results[1].items;
    EXPECT_EQ(panel->section(), MenuBarModel::Section::list);
    // Ordered by size across sections: 4000, 3000, 1000 and 500 bytes, 8500 in all. The two
    // developer items, 9000 and 200 bytes, appear only in the held-back note.
    EXPECT_EQ(rowIds(), (QStringList{idOf(sys[0]), idOf(app[0]), idOf(sys[1]), idOf(app[1])}));
    EXPECT_EQ(selectedIds(), ids({sys[0], sys[1], app[0], app[1]}));
    EXPECT_TRUE(panel->didInitializeSelection());
    EXPECT_EQ(panel->selectedCount(), 4);
    EXPECT_EQ(panel->selectedBytes(), 8500);
    EXPECT_EQ(panel->junk().heldBackCount, 2);
    EXPECT_EQ(panel->heldBackNote(), QStringLiteral("9.2 KB more on the Cleanup page"));
}

TEST_F(SelectionTest, TogglingARowChangesOnlyThatRowAndTheCounter)
{
    scanWith(mixedResults());
    QSignalSpy rowChanges(&panel->rows(), &QAbstractItemModel::dataChanged);
    QSignalSpy rowResets(&panel->rows(), &QAbstractItemModel::modelReset);
    QSignalSpy tabChanges(&panel->tabs(), &QAbstractItemModel::dataChanged);

    const QString second = rowIds()[1];
    panel->toggle(second);
    // One dataChanged for row 1 with just SelectedRole, and no reset, lets a view repaint that row
    // and keep its scroll position and delegates. In the recorded signal, argument 0 is the first
    // changed index and argument 2 the list of roles.
    ASSERT_EQ(rowChanges.size(), 1);
    EXPECT_EQ(rowChanges[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(rowChanges[0][2].value<QList<int>>(), QList<int>{MenuBarItemModel::SelectedRole});
    EXPECT_EQ(rowResets.size(), 0);
    EXPECT_FALSE(panel->rows().index(1).data(MenuBarItemModel::SelectedRole).toBool());
    EXPECT_EQ(panel->tabs().index(0).data(MenuBarTabModel::CounterRole).toString(), QStringLiteral("3/4"));
    EXPECT_EQ(tabChanges.size(), 1);

    panel->toggle(second);
    EXPECT_TRUE(panel->rows().index(1).data(MenuBarItemModel::SelectedRole).toBool());
    EXPECT_EQ(panel->selectedCount(), 4);
}

TEST_F(SelectionTest, RowsCarryWhatTheListShows)
{
    scanWith(mixedResults());
    const QModelIndex first = panel->rows().index(0);
    EXPECT_EQ(first.data(MenuBarItemModel::LabelRole).toString(), QStringLiteral("thumbs"));
    EXPECT_EQ(first.data(MenuBarItemModel::SubtitleRole).toString(), QStringLiteral("~/.cache/thumbs"));
    EXPECT_EQ(first.data(MenuBarItemModel::SizeTextRole).toString(), QStringLiteral("4.0 KB"));
    EXPECT_EQ(first.data(MenuBarItemModel::SymbolRole).toString(), QStringLiteral("square.3.layers.3d"));
    // The developer tab exists because of its held-back items, yet its counter covers listed items
    // only, hence 0/0.
    const QModelIndex tab = panel->tabs().index(1);
    EXPECT_EQ(tab.data(MenuBarTabModel::LabelRole).toString(), QStringLiteral("Developer"));
    EXPECT_EQ(tab.data(MenuBarTabModel::SymbolRole).toString(),
              QStringLiteral("chevron.left.forwardslash.chevron.right"));
    EXPECT_EQ(tab.data(MenuBarTabModel::CounterRole).toString(), QStringLiteral("0/0"));
    EXPECT_FALSE(tab.data(MenuBarTabModel::ActiveRole).toBool());
}

TEST_F(SelectionTest, SelectAllAndClearAllTouchOnlyTheActiveTab)
{
    const QList<JunkCategory> results{
        JunkCategory{"App caches", {item("App caches", "a", 30), item("App caches", "b", 20), item("App caches", "c", 10)}}};
    scanWith(results);
    EXPECT_TRUE(panel->activeTabFullyTicked());
    panel->toggle(idOf(results[0].items[1]));
    EXPECT_FALSE(panel->activeTabFullyTicked());

    panel->toggleActiveTab();  // partly ticked: ticks the rest
    EXPECT_EQ(panel->selectedCount(), 3);
    panel->toggleActiveTab();  // fully ticked: unticks it all
    EXPECT_EQ(panel->selectedCount(), 0);
    EXPECT_TRUE(panel->selection().isEmpty());

    // An id of another tab (a stale one, here) stays as it is and counts for nothing.
    panel->toggle(QStringLiteral("junk:/elsewhere"));
    panel->toggleActiveTab(true);
    EXPECT_TRUE(panel->selection().contains(QStringLiteral("junk:/elsewhere")));
    // Four ids are selected, but only the three listed ones count: 30 + 20 + 10 = 60 bytes.
    EXPECT_EQ(panel->selectedCount(), 3);
    EXPECT_EQ(panel->selectedBytes(), 60);
}

TEST_F(SelectionTest, AChangedListTicksEverythingAgain)
{
    const QList<JunkCategory> results = mixedResults();
    scanWith(results);
    const JunkItem& unticked = results[0].items[1];
    panel->toggle(idOf(unticked));
    EXPECT_EQ(panel->selectedCount(), 3);

    // The main window cleans another item: the panel's list loses it and ticks everything left.
    const JunkItem& other = results[1].items[1];
    store->clean({other});
    finishClean(outcomeFor({other}));
    EXPECT_FALSE(rowIds().contains(idOf(other)));
    EXPECT_EQ(selectedIds(), ids({results[0].items[0], unticked, results[1].items[0]}));
}

TEST_F(SelectionTest, ARescanEmptiesTheListThenTicksTheNewResults)
{
    scanWith(mixedResults());
    panel->toggle(rowIds()[0]);
    // Starting a scan clears the list and the initialised flag but not the set of ids, so the
    // counters drop to 0 while three earlier ids remain.
    store->startScan();
    EXPECT_EQ(panel->section(), MenuBarModel::Section::scanning);
    EXPECT_EQ(panel->rows().rowCount(), 0);
    EXPECT_FALSE(panel->didInitializeSelection());
    EXPECT_EQ(panel->selection().size(), 3);  // kept, but counts for nothing
    EXPECT_EQ(panel->selectedCount(), 0);

    // The cleared flag makes the new results tick everything, including the row unticked before
    // the scan.
    finishScan(mixedResults());
    EXPECT_EQ(panel->selectedCount(), 4);
}

TEST_F(SelectionTest, TheActiveTabMovesWhenItsTabDisappears)
{
    const JunkItem npm = item("Developer tools", ".npm", 900);
    const JunkItem app = item("App caches", "a", 100);
    // App caches is listed and Developer tools is held back, so both tabs exist although one has
    // no rows.
    scanWith({JunkCategory{"App caches", {app}}, JunkCategory{"Developer tools", {npm}}});
    panel->setActiveTab(CleanupTab::devCaches);
    EXPECT_EQ(panel->rows().rowCount(), 0);  // the developer tab lists nothing
    EXPECT_EQ(panel->tabEmptyBody(),
              QStringLiteral("1 item · 900 B is worth reviewing on the Cleanup page first."));
    EXPECT_TRUE(panel->tabs().index(1).data(MenuBarTabModel::ActiveRole).toBool());

    panel->setActiveTab(CleanupTab::userJunk);
    store->clean({app});
    // Cleaning the only System item removes that tab; the section is still list and not allClean,
    // because a held-back item remains.
    finishClean(outcomeFor({app}));
    // Only the developer tab is left: the list follows it.
    EXPECT_EQ(panel->activeTab(), CleanupTab::devCaches);
    EXPECT_EQ(panel->tabs().rowCount(), 1);
    EXPECT_EQ(panel->section(), MenuBarModel::Section::list);
}

TEST_F(SelectionTest, TheFirstListIsNotARepairOfTheActiveTab)
{
    scanWith({JunkCategory{"Developer tools", {item("Developer tools", ".npm", 900)}}});
    // The tabs appeared from none; the System tab is not among them, so the repair picks Developer.
    EXPECT_EQ(panel->activeTab(), CleanupTab::devCaches);

    // Built over an existing list, this panel sees no change of tabs, so nothing moves it off its
    // default tab, which is not available here; rows and empty text must cope with that.
    auto second = std::make_unique<MenuBarModel>(*store, services.dependencies().clock, services.dependencies().timers);
    EXPECT_EQ(second->activeTab(), CleanupTab::userJunk);  // a panel built over the list keeps System
    EXPECT_EQ(second->rows().rowCount(), 0);
    EXPECT_EQ(second->tabEmptyBody(), QString());
}

TEST_F(SelectionTest, AllCleanWhenEverythingIsGone)
{
    const JunkItem app = item("App caches", "a", 100);
    scanWith({JunkCategory{"App caches", {app}}});
    store->clean({app});
    finishClean(outcomeFor({app}));
    // allClean and noScan both have no tabs; the section is what tells them apart.
    EXPECT_EQ(panel->section(), MenuBarModel::Section::allClean);
    EXPECT_EQ(panel->tabs().rowCount(), 0);
    EXPECT_EQ(panel->heldBackNote(), QString());
}

TEST_F(SelectionTest, ShowingWithDiskFiguresTicksAtOnce)
{
    // The cache has to be written before makeStore(), which builds a store that starts from these
    // results without a new scan.
    writeCache("scanResults", nlohmann::json(mixedResults()), 60);
    auto restored = makeStore();
    MenuBarModel later(*restored, services.dependencies().clock, services.dependencies().timers);
    ASSERT_GT(restored->storage().totalBytes, 0);
    later.shown();
    EXPECT_EQ(later.selectedCount(), 4);
    EXPECT_EQ(services.measurements, 0);
}

TEST_F(SelectionTest, ShowingWithoutDiskFiguresRefreshesThemBeforeTicking)
{
    writeCache("scanResults", nlohmann::json(mixedResults()), 60);
    writeCache("storage", nlohmann::json(StorageSummary{}), 60);  // no disk figures known
    services.measured = StorageSummary{.totalBytes = 1000, .usedBytes = 400};
    auto restored = makeStore();
    MenuBarModel cold(*restored, services.dependencies().clock, services.dependencies().timers);
    ASSERT_TRUE(restored->hasScanned());
    ASSERT_EQ(restored->storage().totalBytes, 0);

    // shown() fills in the capacity and queues a measurement; ticking waits until runPending()
    // delivers it and replaces the 500 GB by the measured 1000 bytes.
    cold.shown();
    EXPECT_EQ(restored->storage().totalBytes, 500'000'000'000);  // the volume's capacity at once
    EXPECT_TRUE(cold.selection().isEmpty());                      // ticks wait for the summary
    services.runPending();
    EXPECT_EQ(services.measurements, 1);
    EXPECT_EQ(restored->storage().totalBytes, 1000);
    EXPECT_EQ(cold.selectedCount(), 4);

    // Once filled for this list, showing again keeps the user's ticks.
    cold.toggle(cold.junk().ids().first());
    cold.hidden();
    cold.shown();
    EXPECT_EQ(cold.selectedCount(), 3);
}

TEST_F(SelectionTest, WhatTheViewReads)
{
    // With 420 of 500 GB used, 80 GB are free and the disk is 84% full, which rates as fair.
    services.measured = StorageSummary{.totalBytes = 500'000'000'000, .usedBytes = 420'000'000'000};
    store->refreshStorage(true);
    services.runPending();
    scanWith(mixedResults());  // the scan sets the cleanable amount
    EXPECT_EQ(panel->freeText(), QStringLiteral("80.0 GB free"));
    EXPECT_EQ(panel->usedText(), QStringLiteral("420.0 GB"));
    EXPECT_EQ(panel->totalText(), QStringLiteral("of 500.0 GB"));
    // Cleanable covers listed and held-back items alike: 8500 + 9200 = 17700 bytes.
    EXPECT_EQ(panel->cleanableText(), QStringLiteral("17.7 KB cleanable"));
    EXPECT_EQ(panel->health(), QStringLiteral("fair"));
    EXPECT_EQ(panel->healthLabel(), QStringLiteral("Fair"));
    EXPECT_EQ(panel->buttonKind(), QStringLiteral("freeUp"));
    EXPECT_EQ(panel->buttonFill(), QStringLiteral("accentGradient"));
    // -1 stands for no countdown, since 0 is a real value at its very end.
    EXPECT_EQ(panel->countdownProgress(), -1);

    QSignalSpy changes(panel.get(), &MenuBarModel::changed);
    // selectTab() takes the raw value dev, not a label; an unknown name changes nothing and
    // signals nothing.
    panel->selectTab(QStringLiteral("developer"));  // no such tab
    EXPECT_EQ(panel->activeTabName(), QStringLiteral("user"));
    EXPECT_EQ(changes.size(), 0);
    panel->selectTab(QStringLiteral("dev"));
    EXPECT_EQ(panel->activeTab(), CleanupTab::devCaches);
    EXPECT_FALSE(panel->activeTabHasRows());
    EXPECT_EQ(changes.size(), 1);
}

// The links to the cleanup page (the held-back note, the tab's empty state, "Review in Brimlet")
// show that page in the main window and leave the panel's own state as it was.
TEST_F(SelectionTest, TheCleanupPageLinkLeavesTheSelectionAndTheTab)
{
    scanWith(mixedResults());
    panel->toggle(rowIds()[0]);
    // The developer tab is made active because it is not the default, so a reset of the tab would
    // show.
    panel->setActiveTab(CleanupTab::devCaches);
    const QStringList before = selectedIds();
    QSignalSpy opened(panel.get(), &MenuBarModel::openMainWindowRequested);

    panel->reviewOnCleanupPage();
    EXPECT_EQ(store->page(), Page::cleanup);
    // The panel sets the store's page and asks for the window by signal; opening it is left to
    // whoever receives that.
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(selectedIds(), before);
    EXPECT_EQ(panel->activeTab(), CleanupTab::devCaches);
}

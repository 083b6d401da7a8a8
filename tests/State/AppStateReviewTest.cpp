/*
 * Tests the review of scan results: filtering, sorting, ticking, cleaning and protecting
 * locations. A fake bridge supplies the scan and clean outcomes, so each test begins with the same
 * two categories and every item ticked. The results, the set of ticked paths and the cleaned items
 * are kept apart, and the lists shown to the user are derived from them. Work meant for a worker
 * runs when a test calls runPending, so saved files and whitelist syncs are checked after that.
 */
#include "State/JunkStoreFixture.h"

#include "Platform/Defaults.h"
#include "Services/Cleanup/ExclusionStore.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using Sel = AppState::SelectionState;

namespace {

class ReviewFixture : public JunkStoreFixture {
protected:
    QList<JunkCategory> results() const
    {
        // Two items share the size 100, which tests ties, and "C.log" has the one capital, which
        // tests case in sorting and searching. "apple" begins like the folder "app" but lies
        // outside it.
        return {JunkCategory{"App caches",
                             {item("App caches", ".cache/app/b.bin", 100), item("App caches", ".cache/app/C.log", 300),
                              item("App caches", ".cache/app/a.tmp", 100), item("App caches", ".cache/apple", 20)}},
                JunkCategory{"Browsers", {item("Browsers", ".cache/mozilla/entry", 50)}}};
    }
    std::unique_ptr<AppState> scanned()
    {
        auto store = makeStore();
        store->startScan();
        finishScan(results());
        return store;
    }
    // Cleans these items: the fake bridge moves all of them.
    void clean(AppState& store, const QList<JunkItem>& items)
    {
        store.clean(items);
        // The outcome is built from the items the bridge was asked to clean, so the store's clean
        // call has to come first.
        finishClean(outcomeFor(junk.cleans.back().items));
    }
    JunkCategory category(const AppState& store, const QString& id) const
    {
        for (const JunkCategory& c : store.scanResults())
            if (c.id == id)
                return c;
        // An unknown id gives a category without items instead of a failure.
        return {};
    }
};

// Each category becomes one line such as "Browsers: entry", so a single comparison covers which
// items are shown, their order and their grouping.
QStringList names(const QList<JunkCategory>& categories)
{
    QStringList list;
    for (const JunkCategory& c : categories) {
        QStringList items;
        for (const JunkItem& i : c.items)
            items << i.name;
        list << c.id + ": " + items.join(",");
    }
    return list;
}

}  // namespace

TEST_F(ReviewFixture, VisibleCategoriesFilterAndSort)
{
    struct Case {
        const char* query;
        AppState::SortKey key;
        bool onlySelected;
        QStringList expected;
    };
    // Size sorts largest first, and the tie between b.bin and a.tmp keeps the scan order. Name
    // sorting ignores case, otherwise C.log would lead. The query is trimmed, ignores case and
    // also matches the path with the home written as "~", which is how "~/.cache/MOZ" finds
    // "entry". Categories without a match are dropped.
    const Case cases[] = {
        {"", AppState::SortKey::size, false, {"App caches: C.log,b.bin,a.tmp,apple", "Browsers: entry"}},
        {" \n\t ", AppState::SortKey::size, false, {"App caches: C.log,b.bin,a.tmp,apple", "Browsers: entry"}},
        {"", AppState::SortKey::name, false, {"App caches: a.tmp,apple,b.bin,C.log", "Browsers: entry"}},
        {"  c.LOG ", AppState::SortKey::size, false, {"App caches: C.log"}},
        {"~/.cache/MOZ", AppState::SortKey::size, false, {"Browsers: entry"}},
        {"nothing like it", AppState::SortKey::size, false, {}},
        {"", AppState::SortKey::size, true, {"App caches: C.log,a.tmp"}},
    };
    auto store = scanned();
    // The scan leaves everything ticked, so these toggles untick. C.log and a.tmp remain for the
    // last case, and Browsers vanishes from it.
    for (const char* path : {".cache/app/b.bin", ".cache/apple", ".cache/mozilla/entry"})
        store->toggle(home.path(path));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        store->setQuery(QString::fromUtf8(c.query));
        store->setSortKey(c.key);
        store->setOnlySelected(c.onlySelected);
        EXPECT_EQ(names(store->visibleCategories()), c.expected);
        EXPECT_EQ(store->scanResults(), results());  // the view never changes the results
    }
}

TEST_F(ReviewFixture, CleanedItemsLeaveEveryDerivedListButStayInTheResults)
{
    auto store = scanned();
    clean(*store, category(*store, "Browsers").items);
    clean(*store, {item("App caches", ".cache/app/C.log", 300)});

    EXPECT_EQ(names(store->visibleCategories()), (QStringList{"App caches: b.bin,a.tmp,apple"}));
    EXPECT_EQ(pathsOf(store->allRemainingItems()),
              (QStringList{home.path(".cache/app/b.bin"), home.path(".cache/app/a.tmp"), home.path(".cache/apple")}));
    EXPECT_EQ(pathsOf(store->selectedItems()), pathsOf(store->allRemainingItems()));
    EXPECT_EQ(store->scanResults(), results());
    // Once selected, now cleaned: no tick state, and a category toggle leaves the set alone.
    const JunkCategory browsers = category(*store, "Browsers");
    // Whichever way this toggle moves the path, the state must be none, because cleaned items no
    // longer count towards it.
    store->toggle(home.path(".cache/mozilla/entry"));
    EXPECT_EQ(store->selectionState(browsers), Sel::none);
    const QSet<QString> before = store->selected();
    store->toggleCategory(browsers);
    EXPECT_EQ(store->selected(), before);
    // Four caches less the cleaned C.log leaves three, and the Browsers entry is not offered
    // again.
    EXPECT_EQ(store->selectedItems().size(), 3);
}

TEST_F(ReviewFixture, TickStatesAndToggles)
{
    auto store = scanned();
    const JunkCategory apps = category(*store, "App caches");
    EXPECT_EQ(store->selectionState(apps), Sel::all);

    store->toggle(home.path(".cache/app/b.bin"));
    EXPECT_EQ(store->selectionState(apps), Sel::some);
    store->toggleCategory(apps);  // partly ticked becomes fully ticked
    EXPECT_EQ(store->selectionState(apps), Sel::all);
    store->toggleCategory(apps);
    EXPECT_EQ(store->selectionState(apps), Sel::none);
    EXPECT_EQ(sorted(store->selected()), QStringList{home.path(".cache/mozilla/entry")});

    // A path outside every category is still ticked, but never offered for cleaning.
    store->toggle(QStringLiteral("/not/in/results"));
    EXPECT_TRUE(store->selected().contains(QStringLiteral("/not/in/results")));
    EXPECT_EQ(pathsOf(store->selectedItems()), QStringList{home.path(".cache/mozilla/entry")});
    store->toggle(QStringLiteral("/not/in/results"));
    EXPECT_FALSE(store->selected().contains(QStringLiteral("/not/in/results")));
}

TEST_F(ReviewFixture, ProtectingALocationRemovesItAndWhatLiesBelow)
{
    auto store = scanned();
    store->setFocusedCategory(QStringLiteral("Browsers"));
    const qint64 cleanable = store->storage().cleanableBytes;

    // The trailing slash is dropped before the path is stored, as the next check shows.
    store->excludeLocation(QUrl::fromLocalFile(home.path(".cache/app/")));
    EXPECT_EQ(store->excludedPaths(), QStringList{home.path(".cache/app")});
    EXPECT_EQ(ExclusionStore::paths(*Defaults::standard()), QStringList{home.path(".cache/app")});
    // The sibling whose name only extends the location's stays.
    EXPECT_EQ(pathsOf(allItems(store->scanResults())), (QStringList{home.path(".cache/apple"), home.path(".cache/mozilla/entry")}));
    EXPECT_EQ(sorted(store->selected()), (QStringList{home.path(".cache/apple"), home.path(".cache/mozilla/entry")}));
    // The items taken out add up to 500 bytes, but the storage figure is not lowered: protecting a
    // location does not recount it.
    EXPECT_EQ(store->storage().cleanableBytes, cleanable);
    services.runPending();  // the scan is written on a worker
    EXPECT_EQ(Persistence::load<QList<JunkCategory>>(QStringLiteral("scanResults"), 60), std::optional(store->scanResults()));
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->text, QStringLiteral("Protected ~/.cache/app"));
    EXPECT_EQ(store->toast()->icon, QStringLiteral("lock.fill"));
    EXPECT_EQ(store->toast()->duration, 2.4);
    // The toast carries no action, so there is no Undo to offer here.
    EXPECT_FALSE(store->toast()->action);

    // The last item of a category takes the category with it; the focus may name it still.
    store->excludeLocation(QUrl::fromLocalFile(home.path(".cache/mozilla/entry")));
    EXPECT_EQ(idsOf(store->scanResults()), QStringList{"App caches"});
    EXPECT_EQ(store->focusedCategory(), std::optional(QStringLiteral("Browsers")));
}

TEST_F(ReviewFixture, ProtectingTheRootAddsAndRemovesNothingButSaysSo)
{
    auto store = scanned();
    const QSet<QString> selected = store->selected();
    store->excludeLocation(QUrl::fromLocalFile(QStringLiteral("/")));
    // Every path lies below the root, so accepting it would empty the results. The list, the
    // results and the ticks stay as they were.
    EXPECT_TRUE(store->excludedPaths().isEmpty());
    EXPECT_EQ(store->scanResults(), results());
    EXPECT_EQ(store->selected(), selected);
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->text, QStringLiteral("Protected /"));
}

TEST_F(ReviewFixture, WhitelistSyncsRunOneAtATimeAndTheNewestListWins)
{
    auto store = scanned();
    // Syncs recorded so far are cleared, so the counts below start from zero.
    services.whitelistSyncs.clear();
    store->excludeLocation(QUrl::fromLocalFile(home.path(".cache/app/a.tmp")));
    services.runPending();
    ASSERT_EQ(services.whitelistSyncs.size(), 1u);

    // Two in quick succession: the list still waiting is replaced by the newer, complete one.
    store->excludeLocation(QUrl::fromLocalFile(home.path(".cache/app/b.bin")));
    store->excludeLocation(QUrl::fromLocalFile(home.path(".cache/mozilla")));
    services.runPending();
    // Three protections lead to two syncs: one for a.tmp, and one for the pair queued together.
    // Skipping the middle list loses nothing, because the last one holds all three paths.
    ASSERT_EQ(services.whitelistSyncs.size(), 2u);
    EXPECT_EQ(services.whitelistSyncs.back(), store->excludedPaths());
    EXPECT_EQ(store->excludedPaths().size(), 3);
}

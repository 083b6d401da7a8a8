#include "State/JunkStoreFixture.h"

#include "Formatters/Formatters.h"
#include "Support/QtPrinters.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class CleanFixture : public JunkStoreFixture {
protected:
    QList<JunkItem> three() const
    {
        return {item("App caches", ".cache/a.bin", 1000), item("App caches", ".cache/b.bin", 400),
                item("App caches", ".cache/c.bin", 100)};
    }
    std::unique_ptr<AppState> scanned()
    {
        auto store = makeStore();
        store->startScan();
        finishScan({JunkCategory{"App caches", three()}});
        return store;
    }
    QString toastText(const AppState& store) const { return store.toast() ? store.toast()->text : QStringLiteral("(none)"); }
    const ActivityEvent& newestActivity(const AppState& store) const { return store.activity()->first(); }
};

}  // namespace

TEST_F(CleanFixture, CleanAppliesTheOutcomeAndOffersUndo)
{
    auto store = scanned();
    const auto done = store->clean(store->selectedItems());
    EXPECT_TRUE(store->cleaning());
    EXPECT_EQ(store->cleanProgress(), 0.0);
    ASSERT_EQ(junk.cleans.size(), 1u);
    junk.cleans.back().progress(1.0 / 3);
    junk.cleans.back().progress(2.0 / 3);
    EXPECT_EQ(store->cleanProgress(), 2.0 / 3);

    const QList<JunkItem> items = three();
    const qsizetype resyncsBefore = notifications->removals.size();
    finishClean(outcomeFor(items, {items[2].path.path()}));
    EXPECT_GT(notifications->removals.size(), resyncsBefore);
    EXPECT_TRUE(done.isReady());
    EXPECT_FALSE(store->cleaning());
    EXPECT_EQ(store->cleanProgress(), 2.0 / 3);  // the last fraction stays
    EXPECT_EQ(sorted(store->cleaned()), (QStringList{items[0].path.path(), items[1].path.path()}));
    EXPECT_EQ(sorted(store->selected()), QStringList{items[2].path.path()});
    EXPECT_EQ(store->lastFreed(), 1400);
    ASSERT_EQ(store->lastRefused().size(), 1);
    EXPECT_EQ(store->lastRefused().first().path, items[2].path);
    EXPECT_EQ(store->storage().cleanableBytes, 100);
    EXPECT_EQ(pathsOf(store->allRemainingItems()), QStringList{items[2].path.path()});
    EXPECT_EQ(allItems(store->scanResults()), items);  // the results keep the cleaned items
    EXPECT_EQ(Persistence::load<StorageSummary>(QStringLiteral("storage"), 60)->cleanableBytes, 100);

    const ActivityEvent& entry = newestActivity(*store);
    EXPECT_EQ(entry.title, QStringLiteral("Cleaned junk"));
    EXPECT_EQ(entry.subtitle, QStringLiteral("a.bin + 1 more · 1.4 KB"));
    EXPECT_EQ(entry.icon, TkIcon::sparkles);
    EXPECT_EQ(entry.bytesFreed, std::optional<qint64>(1400));

    ASSERT_TRUE(store->toast());
    EXPECT_EQ(toastText(*store), QStringLiteral("2 items moved to Trash · 1.4 KB"));
    EXPECT_EQ(store->toast()->icon, QStringLiteral("trash"));
    EXPECT_EQ(store->toast()->duration, 8.0);
    ASSERT_TRUE(store->toast()->action);
    EXPECT_EQ(store->toast()->action->label, QStringLiteral("Undo"));
    services.advance(7.9);
    EXPECT_TRUE(store->toast());
    services.advance(0.1);
    EXPECT_FALSE(store->toast());
}

TEST_F(CleanFixture, NothingToCleanReturnsAtOnce)
{
    auto store = scanned();
    store->clean({three()[0]});
    finishClean(outcomeFor({three()[0]}));
    store->setToast(std::nullopt);

    for (const QList<JunkItem>& items : {QList<JunkItem>{}, QList<JunkItem>{three()[0]}}) {
        const auto done = store->clean(items);
        services.runPending();
        EXPECT_TRUE(done.isReady());
        EXPECT_FALSE(store->cleaning());
        EXPECT_EQ(junk.cleans.size(), 1u);
        EXPECT_FALSE(store->toast());
    }
}

TEST_F(CleanFixture, OneCleanAtATimeAndOnlyUncleanedItemsAreSent)
{
    auto store = scanned();
    store->clean({three()[0]});
    finishClean(outcomeFor({three()[0]}));

    store->clean(three());
    ASSERT_EQ(junk.cleans.size(), 2u);
    EXPECT_EQ(pathsOf(junk.cleans.back().items), (QStringList{three()[1].path.path(), three()[2].path.path()}));
    store->clean({three()[1]});
    EXPECT_EQ(junk.cleans.size(), 2u);
}

TEST_F(CleanFixture, EverythingRefusedSaysHowManyWereKept)
{
    auto store = scanned();
    const qsizetype entries = store->activity()->size();
    store->clean(three());
    QSet<QString> all;
    for (const JunkItem& i : three())
        all.insert(i.path.path());
    finishClean(outcomeFor(three(), all));
    EXPECT_EQ(toastText(*store), QStringLiteral("Nothing removed — 3 items were kept for safety"));
    EXPECT_EQ(store->toast()->icon, QStringLiteral("shield.lefthalf.filled"));
    EXPECT_EQ(store->toast()->duration, 2.4);
    EXPECT_FALSE(store->toast()->action);
    EXPECT_EQ(store->activity()->size(), entries);
    EXPECT_EQ(store->lastRefused().size(), 3);
}

TEST_F(CleanFixture, ATrashThatCouldNotBeWrittenIsSaidNotSafety)
{
    auto store = scanned();
    store->clean(three());
    DunlinCleanup::Outcome outcome;
    const QString trash = home.path(".local/share/Trash");
    for (const JunkItem& i : three())
        outcome.refused << DunlinCleanup::RefusedItem{i.path, i.name, DunlinCleanup::Refusal::trashUnwritable, trash};
    finishClean(outcome);
    EXPECT_EQ(toastText(*store), QStringLiteral("Nothing removed — the Trash at %1 could not be written").arg(trash));
    EXPECT_EQ(store->toast()->icon, QStringLiteral("exclamationmark.triangle.fill"));
    EXPECT_FALSE(store->toast()->action);
    EXPECT_EQ(store->lastRefused().size(), 3);
}

TEST_F(CleanFixture, ActivitySubtitleNamesTheFirstItem)
{
    struct Case {
        qsizetype count;
        const char* subtitle;
    };
    for (const Case& c : {Case{1, "a.bin · 1.0 KB"}, Case{3, "a.bin + 2 more · 1.5 KB"}}) {
        auto store = scanned();
        store->clean(three().first(c.count));
        finishClean(outcomeFor(three().first(c.count)));
        EXPECT_EQ(newestActivity(*store).subtitle, QString::fromUtf8(c.subtitle));
    }
}

TEST_F(CleanFixture, CleanableTotalNeverDropsBelowZero)
{
    auto store = scanned();
    store->clean(three());
    auto outcome = outcomeFor(three());
    outcome.freed = std::numeric_limits<qint64>::max();
    finishClean(outcome);
    EXPECT_EQ(store->storage().cleanableBytes, 0);
}

TEST_F(CleanFixture, UndoBringsEverythingBackUnticked)
{
    struct Case {
        const char* name;
        QSet<QString> emptiedFromTrash;
        const char* toast;
        qint64 restored;
    };
    const Case cases[] = {
        {"all back", {}, "Restored", 1500},
        {"one emptied", {home.path(".cache/b.bin")}, "Partially restored — some items were already emptied", 1100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = scanned();
        junk.missingFromTrash = c.emptiedFromTrash;
        store->clean(three());
        finishClean(outcomeFor(three()));
        const qint64 weekBefore = store->weekFreedBytes();

        store->runToastAction();
        services.runPending();
        EXPECT_TRUE(store->cleaned().isEmpty());
        EXPECT_TRUE(store->selected().isEmpty());
        EXPECT_EQ(pathsOf(store->allRemainingItems()), pathsOf(three()));
        EXPECT_EQ(store->storage().cleanableBytes, c.restored);
        EXPECT_EQ(store->lastFreed(), 1500 - c.restored);
        EXPECT_EQ(Persistence::load<StorageSummary>(QStringLiteral("storage"), 60)->cleanableBytes, c.restored);

        const ActivityEvent& entry = newestActivity(*store);
        EXPECT_EQ(entry.title, QStringLiteral("Restored files"));
        EXPECT_EQ(entry.subtitle, QStringLiteral("3 items · ") + Formatters::bytes(c.restored, 1));
        EXPECT_EQ(entry.icon, TkIcon::sparkles);
        EXPECT_EQ(entry.bytesFreed, std::optional<qint64>(-c.restored));
        EXPECT_EQ(store->weekFreedBytes(), weekBefore - c.restored);

        EXPECT_EQ(toastText(*store), QString::fromUtf8(c.toast));
        EXPECT_EQ(store->toast()->icon, QStringLiteral("arrow.uturn.backward.circle.fill"));
        EXPECT_EQ(store->toast()->duration, 2.4);
        junk.restored.clear();
    }
}

// The saved scan holds what the review shows, so a relaunch offers only what is still there.
TEST_F(CleanFixture, ARelaunchShowsTheReviewAsTheCleanOrItsUndoLeftIt)
{
    struct Case {
        const char* name;
        bool undo;
        QStringList cleaned;
        QStringList remaining;
        qint64 cleanable;
    };
    const QList<JunkItem> items = three();
    const QString a = items[0].path.path(), b = items[1].path.path(), c = items[2].path.path();
    const Case cases[] = {
        {"after the clean", false, {a, b}, {c}, 100},
        {"after its Undo", true, {}, {a, b, c}, 1500},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto store = scanned();
        store->clean(items);
        finishClean(outcomeFor(items, {c}));
        if (k.undo) {
            store->runToastAction();
            services.runPending();
        }
        const QStringList reviewed = pathsOf(store->allRemainingItems());
        store.reset();

        auto relaunched = makeStore();
        EXPECT_TRUE(relaunched->hasScanned());
        EXPECT_EQ(allItems(relaunched->scanResults()), items);
        EXPECT_EQ(sorted(relaunched->cleaned()), k.cleaned);
        EXPECT_EQ(pathsOf(relaunched->allRemainingItems()), reviewed);
        EXPECT_EQ(reviewed, k.remaining);
        EXPECT_EQ(sorted(relaunched->selected()), k.remaining);
        EXPECT_EQ(relaunched->storage().cleanableBytes, k.cleanable);
        // The file stays readable as a plain list of categories.
        EXPECT_EQ(Persistence::load<QList<JunkCategory>>(QStringLiteral("scanResults"), 60),
                  std::optional(QList<JunkCategory>{JunkCategory{"App caches", items}}));
        junk.restored.clear();
    }
}

TEST_F(CleanFixture, AnOutcomeArrivingAfterANewScanStartedAppliesToIt)
{
    auto store = scanned();
    store->clean(three());
    store->startScan();
    finishClean(outcomeFor(three()));
    EXPECT_FALSE(store->cleaning());
    EXPECT_EQ(store->cleaned().size(), 3);
    EXPECT_TRUE(store->scanning());
}

TEST_F(CleanFixture, WorkThatEndsAfterTheStoreWentIsDropped)
{
    auto store = scanned();
    store->startScan();
    const auto done = store->clean(three());
    store.reset();

    junk.scans.back().onProgress({0.5, "Browsers", {}});
    junk.cleans.back().progress(1.0);
    finishScan({JunkCategory{"App caches", three()}});
    finishClean(outcomeFor(three()));
    EXPECT_TRUE(done.isReady());  // the caller awaiting the clean is still released
    EXPECT_EQ(Persistence::load<StorageSummary>(QStringLiteral("storage"), 60)->cleanableBytes, 1500);  // nothing applied
}

// Killed once the moves were done, before the outcome was recorded: the relaunch does not offer
// what is no longer at its place, and the saved scan stays as it was.
TEST_F(CleanFixture, TheRelaunchDoesNotOfferItemsGoneFromDisk)
{
    const QList<JunkItem> items = three();
    const QString a = items[0].path.path(), b = items[1].path.path(), c = items[2].path.path();
    scanned().reset();
    QFile::remove(a);
    QFile::remove(b);

    auto relaunched = makeStore();
    EXPECT_EQ(pathsOf(relaunched->allRemainingItems()), (QStringList{a, b, c})) << "nothing is looked up on this thread";
    services.runPending();
    EXPECT_EQ(sorted(relaunched->cleaned()), (QStringList{a, b}));
    EXPECT_EQ(pathsOf(relaunched->allRemainingItems()), QStringList{c});
    EXPECT_EQ(sorted(relaunched->selected()), QStringList{c});
    EXPECT_EQ(relaunched->storage().cleanableBytes, 100);
    EXPECT_EQ(allItems(relaunched->scanResults()), items);
}

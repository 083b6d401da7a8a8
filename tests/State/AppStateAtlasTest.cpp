/*
 * Checks the two parts of the disk explorer in AppState: an overview that measures a list of
 * locations and saves their sizes as a snapshot, and a lens, which is a stack of folders whose
 * children come from cached walks. The fixture records measurements in pages.measures and walks in
 * pages.walks without carrying them out. A test feeds in the results and calls finish() when one
 * should end. This lets it play out awkward orders, such as late results from a stopped
 * measurement or a parent's walk ending before its subfolder's.
 */
#include "State/PageStoreFixture.h"

#include "Platform/Defaults.h"
#include "Support/QtPrinters.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using Location = DunlinService::OverviewLocation;

class Atlas : public PageStoreFixture {
protected:
    void SetUp() override
    {
        pages.locations = {{QStringLiteral("Documents"), home.path("Documents"), false},
                           {QStringLiteral("Downloads"), home.path("Downloads"), true},
                           {QStringLiteral("Music"), home.path("Music"), false}};
    }
    // Looks the index up in the current list, so after a location is removed the same index names
    // another folder.
    QString path(qsizetype i) const { return pages.locations[i].path; }
    std::optional<AppState::AnalyzeSnapshot> saved() const
    {
        return Persistence::load<AppState::AnalyzeSnapshot>(QStringLiteral("analyze"), 60);
    }
    // Builds the payload by hand, so that sizes can also take forms AnalyzeSizes cannot hold, such
    // as text.
    static nlohmann::json snapshotJson(const QList<Location>& locations, const nlohmann::json& sizes)
    {
        return nlohmann::json{{"locations", locations}, {"sizes", sizes}};
    }
};

}  // namespace

TEST_F(Atlas, TheFirstVisitMeasuresEveryLocationAndSavesTheSnapshot)
{
    auto store = makeStore();
    const QUuid before = store->analyzeScanID();
    const auto measured = store->analyzeIfNeeded();
    // The scan starts inside the call: the flag, the new ID and the list of locations are in place
    // before the event loop runs.
    EXPECT_TRUE(store->analyzeScanning());
    EXPECT_NE(store->analyzeScanID(), before);
    EXPECT_EQ(store->analyzeLocations(), pages.locations);
    // Each location has an entry from the start, with nullopt for a size not known, so the page
    // can list them all before the first result.
    const AppState::AnalyzeSizes unknown{{path(0), std::nullopt}, {path(1), std::nullopt}, {path(2), std::nullopt}};
    EXPECT_EQ(store->analyzeSizes(), unknown);
    ASSERT_EQ(pages.measures.size(), 1u);
    EXPECT_EQ(pages.measures[0].locations, pages.locations);

    pages.measures[0].onResult(path(1), 4096);
    // A result of nullopt is an answer too: it is saved as it stands and does not make a later
    // visit measure again.
    pages.measures[0].onResult(path(0), std::nullopt);
    EXPECT_EQ(store->analyzeSizes().value(path(1)), std::optional<qint64>(4096));
    // Nothing is written before the measurement ends, so one that is cut short leaves no partial
    // snapshot.
    EXPECT_FALSE(saved());
    pages.measures[0].onResult(path(2), 10);
    finish(pages.measures[0].done);

    EXPECT_TRUE(measured.isReady());
    EXPECT_FALSE(store->analyzeScanning());
    const AppState::AnalyzeSizes sizes{{path(0), std::nullopt}, {path(1), 4096}, {path(2), 10}};
    EXPECT_EQ(store->analyzeSizes(), sizes);
    EXPECT_EQ(saved(), std::optional(AppState::AnalyzeSnapshot{pages.locations, sizes}));

    // Known now: later visits measure nothing until Rescan.
    const auto again = store->analyzeIfNeeded();
    services.runPending();
    EXPECT_TRUE(again.isReady());
    EXPECT_EQ(pages.measures.size(), 1u);
}

// After a reset during a measurement nothing is known, yet a visit starts no second one.
TEST_F(Atlas, AVisitAfterAResetWaitsForTheRunningMeasurement)
{
    auto store = makeStore();
    store->startAnalyzeScan();
    store->resetAllSettings();
    const auto visit = store->analyzeIfNeeded();
    services.runPending();
    EXPECT_EQ(pages.measures.size(), 1u);
    EXPECT_FALSE(visit.isReady());
    finish(pages.measures[0].done);
    EXPECT_TRUE(visit.isReady());
}

TEST_F(Atlas, ARestoredSnapshotStandsUntilRescan)
{
    writeCache("analyze", snapshotJson(pages.locations, {{path(0).toStdString(), 100}, {path(1).toStdString(), nullptr}}), 60);
    auto store = makeStore();
    EXPECT_TRUE(store->analyzeLocations().isEmpty());  // read when the page first asks
    const auto shown = store->analyzeIfNeeded();
    EXPECT_EQ(store->analyzeLocations(), pages.locations);
    // The snapshot lists three locations but sizes for only two. They are restored as saved,
    // without an entry made up for the third.
    const AppState::AnalyzeSizes sizes{{path(0), 100}, {path(1), std::nullopt}};
    EXPECT_EQ(store->analyzeSizes(), sizes);
    services.runPending();
    EXPECT_TRUE(shown.isReady());
    EXPECT_TRUE(pages.measures.empty());

    // A rescan shows the old sizes until the new ones arrive; a location no longer listed drops out.
    pages.locations.removeAt(0);
    store->startAnalyzeScan();
    // path() now reads the shortened list: path(0) is Downloads, saved without a size, and path(1)
    // is Music, for which nothing was saved. The 100 of Documents is gone with its location.
    const AppState::AnalyzeSizes carried{{path(0), std::nullopt}, {path(1), std::nullopt}};
    EXPECT_EQ(store->analyzeSizes(), carried);
    pages.measures[0].onResult(path(0), 7);
    EXPECT_EQ(store->analyzeSizes().value(path(0)), std::optional<qint64>(7));
}

TEST_F(Atlas, SnapshotsThatRestoreNothing)
{
    struct Case {
        const char* name;
        nlohmann::json payload;
        // Tells whether the payload fails to decode, in which case the file is removed and the
        // corrupted flag is set. An empty list of locations decodes well, so its file stays, but
        // it gives the page nothing to show.
        bool damaged;
    };
    const Case cases[] = {
        {"no locations", snapshotJson({}, {{"/x", 5}}), false},
        {"no sizes", nlohmann::json{{"locations", pages.locations}}, true},
        {"no locations key", nlohmann::json{{"sizes", nlohmann::json::object()}}, true},
        {"a size that is text", snapshotJson(pages.locations, {{"/x", "5"}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag outlives a case, so it is cleared first; otherwise one damaged payload would
        // colour the next result.
        Defaults::standard()->remove(Persistence::corruptedFlag);
        writeCache("analyze", c.payload, 60);
        auto store = makeStore();
        // The recorded measurements add up over the cases, so each case compares with the count
        // just before its visit.
        const size_t measures = pages.measures.size();
        store->analyzeIfNeeded();
        EXPECT_EQ(pages.measures.size(), measures + 1);  // the page measures afresh
        EXPECT_EQ(QFile::exists(cacheFile("analyze")), !c.damaged);
        EXPECT_EQ(Defaults::standard()->boolValue(Persistence::corruptedFlag), c.damaged);
    }
}

TEST_F(Atlas, ARescanStopsTheRunningMeasurementAndDropsItsLateResults)
{
    auto store = makeStore();
    store->startAnalyzeScan();
    pages.measures[0].onResult(path(0), 1);
    const auto second = store->startAnalyzeScan();
    ASSERT_EQ(pages.measures.size(), 2u);
    EXPECT_TRUE(pages.measures[0].stop.stop_requested());
    EXPECT_FALSE(pages.measures[1].stop.stop_requested());

    // A stopped measurement can still report and end. Neither may touch the newer one: the 999 is
    // dropped, scanning stays on and no snapshot is saved.
    pages.measures[0].onResult(path(1), 999);
    finish(pages.measures[0].done);
    EXPECT_FALSE(store->analyzeSizes().value(path(1)));
    EXPECT_EQ(store->analyzeSizes().value(path(0)), std::optional<qint64>(1));  // carried over, not re-measured yet
    EXPECT_TRUE(store->analyzeScanning());
    EXPECT_FALSE(saved());

    pages.measures[1].onResult(path(1), 5);
    finish(pages.measures[1].done);
    EXPECT_TRUE(second.isReady());
    EXPECT_FALSE(store->analyzeScanning());
    ASSERT_TRUE(saved());
    EXPECT_EQ(saved()->sizes.value(path(1)), std::optional<qint64>(5));
}

// The first measurement ends after the second began: the slot must still hold the second, so a
// third Rescan stops it and no two measurements run their du at once.
TEST_F(Atlas, ALateEndOfAStoppedMeasurementLeavesTheNewerOneStoppable)
{
    auto store = makeStore();
    store->startAnalyzeScan();
    store->startAnalyzeScan();
    finish(pages.measures[0].done);
    store->startAnalyzeScan();
    ASSERT_EQ(pages.measures.size(), 3u);
    // If the end of measurement 0 had cleared the slot without checking whose it was, the third
    // scan would have found nothing to stop and this request would be missing.
    EXPECT_TRUE(pages.measures[1].stop.stop_requested());
    EXPECT_FALSE(pages.measures[2].stop.stop_requested());
    finish(pages.measures[1].done);
    EXPECT_TRUE(store->analyzeScanning());
    finish(pages.measures[2].done);
    EXPECT_FALSE(store->analyzeScanning());
}

TEST_F(Atlas, NoLocationsEndsTheMeasurementAtOnce)
{
    pages.locations.clear();
    auto store = makeStore();
    const auto measured = store->startAnalyzeScan();
    services.runPending();
    EXPECT_TRUE(measured.isReady());
    EXPECT_TRUE(pages.measures.empty());
    EXPECT_FALSE(store->analyzeScanning());
    // With no locations no measurement is started, but the scan still ends in the usual way and
    // saves a snapshot, here an empty one.
    EXPECT_EQ(saved(), std::optional(AppState::AnalyzeSnapshot{}));
}

TEST_F(Atlas, TheLocationsAreRenamedInTheNewLanguage)
{
    // The folders are created first so that overviewLocations() has something to list in the
    // temporary home.
    home.mkdir("Documents");
    home.mkdir("Downloads");
    auto store = makeStore();
    pages.locations = DunlinService::overviewLocations();
    ASSERT_FALSE(pages.locations.isEmpty());
    store->startAnalyzeScan();
    finish(pages.measures[0].done);
    const auto sizes = store->analyzeSizes();

    store->setLanguage(QStringLiteral("fr"));
    EXPECT_EQ(store->analyzeLocations(), DunlinService::overviewLocations());
    EXPECT_NE(store->analyzeLocations(), pages.locations);
    // Sizes are keyed by path, so new names for the locations leave them valid.
    EXPECT_EQ(store->analyzeSizes(), sizes);

    // A launch in another language renames what the snapshot saved.
    Defaults::standard()->set(QStringLiteral("tk:language"), QStringLiteral("de"));
    // pages.locations still has the English names, so this saves a snapshot whose language differs
    // from the one the next store starts in.
    Persistence::save(AppState::AnalyzeSnapshot{pages.locations, sizes}, QStringLiteral("analyze"));
    auto relaunched = makeStore();
    relaunched->analyzeIfNeeded();
    EXPECT_EQ(relaunched->analyzeLocations(), DunlinService::overviewLocations());
    // The language is process-wide, so it is set back for later tests. Translating the German list
    // again must give exactly the first one, which shows that renaming loses neither paths nor
    // order.
    L10n::setLanguage(QStringLiteral("en"));
    EXPECT_EQ(DunlinService::relocalizeOverview(relaunched->analyzeLocations()), pages.locations);
}

TEST_F(Atlas, ResetForgetsTheExplorer)
{
    auto store = makeStore();
    store->startAnalyzeScan();
    finish(pages.measures[0].done);
    // Fills both the lens stack and its cache, so the reset has something to clear in each.
    store->lensEnter(home.path("Code"));
    finish(pages.walks[0].result, DunlinService::Subtree{{home.path("Code"), {}}});
    store->resetAllSettings();
    EXPECT_TRUE(store->analyzeLocations().isEmpty());
    EXPECT_TRUE(store->analyzeSizes().isEmpty());
    EXPECT_TRUE(store->lensStack().isEmpty());
    EXPECT_TRUE(store->lensCache().isEmpty());
    EXPECT_FALSE(QFile::exists(cacheFile("analyze")));
}

namespace {

class Lens : public PageStoreFixture {
protected:
    QString a = home.path("Code");
    QString b = home.path("Code/app");
    QString c = home.path("Code/app/src");
    // A walk of `a` that reaches every folder below it.
    DunlinService::Subtree walkOfA() const
    {
        // Each folder lies inside the one before it, so one walk covers all three. The empty list
        // for c means known to have no children, whereas a missing key means not walked yet.
        return {{a, {node(a, "app", 300)}}, {b, {node(b, "src", 200), node(b, "README", 100, false)}}, {c, {}}};
    }
};

}  // namespace

TEST_F(Lens, EnteringAFolderWalksItsWholeSubtreeOnce)
{
    auto store = makeStore();
    store->lensEnter(a);
    EXPECT_EQ(store->lensStack(), QStringList{a});
    ASSERT_EQ(pages.walks.size(), 1u);
    EXPECT_EQ(pages.walks[0].path, a);
    EXPECT_EQ(store->lensLoading(), QSet<QString>{a});

    finish(pages.walks[0].result, walkOfA());
    EXPECT_EQ(store->lensCache(), walkOfA());
    EXPECT_TRUE(store->lensLoading().isEmpty());

    // The stack goes from a to a, b, c; going back leaves a, b. A jump gives the number of folders
    // to keep, so 1 leaves a and 0 returns to the overview.
    store->lensEnter(b);
    store->lensEnter(c);
    store->lensGoBack();
    store->lensJump(1);
    store->lensJump(0);
    EXPECT_TRUE(store->lensStack().isEmpty());
    EXPECT_EQ(pages.walks.size(), 1u);  // every folder below was known from the one walk
}

TEST_F(Lens, StackOperations)
{
    auto store = makeStore();
    store->lensGoBack();  // at the overview: nothing
    store->lensRescan();
    EXPECT_TRUE(pages.walks.empty());
    store->lensEnter(a);
    finish(pages.walks[0].result, walkOfA());
    store->lensEnter(b);
    store->lensEnter(c);

    QSignalSpy stack(store.get(), &AppState::lensStackChanged);
    // Three folders are open, so -1 and 4 are out of range and 3 is the current depth. None of
    // them changes the stack, so no signal may be sent.
    for (int depth : {-1, 4})
        store->lensJump(depth);
    store->lensJump(3);
    EXPECT_EQ(stack.count(), 0);
    EXPECT_EQ(store->lensStack(), (QStringList{a, b, c}));
    store->lensJump(1);
    EXPECT_EQ(store->lensStack(), QStringList{a});
    // Opening replaces the whole stack instead of adding to it. The folder is already in the cache
    // from the walk of a, so no new walk starts.
    store->lensOpen(c);  // a folder dropped on the window
    EXPECT_EQ(store->lensStack(), QStringList{c});
    EXPECT_EQ(pages.walks.size(), 1u);
}

TEST_F(Lens, JumpingToTheCurrentDepthLoadsAFolderNotKnownYet)
{
    auto store = makeStore();
    store->lensEnter(a);
    finish(pages.walks[0].result, walkOfA());
    store->lensRescan();  // drops a's children, walks it again
    ASSERT_EQ(pages.walks.size(), 2u);
    // The result has no entry even for the folder walked, so the store has to record an empty list
    // itself. Otherwise the folder would still count as unknown and the jump below would walk it
    // again.
    finish(pages.walks[1].result, DunlinService::Subtree{});  // the folder gave nothing this time
    EXPECT_EQ(store->lensCache().value(a), QList<DunlinService::LensNode>{});
    store->lensJump(1);
    EXPECT_EQ(pages.walks.size(), 2u);  // known now, with no children
}

TEST_F(Lens, RescanWalksTheCurrentFolderAgainAndKeepsItsSubfolders)
{
    auto store = makeStore();
    store->lensEnter(a);
    finish(pages.walks[0].result, walkOfA());
    store->lensEnter(b);
    store->lensRescan();
    // Only the entry of the folder being rescanned is dropped. Its subfolders keep their old
    // children until the new walk replaces them, so they can still be shown meanwhile.
    EXPECT_FALSE(store->lensCache().contains(b));
    EXPECT_TRUE(store->lensCache().contains(c));
    EXPECT_TRUE(store->lensCache().contains(a));
    ASSERT_EQ(pages.walks.size(), 2u);
    EXPECT_EQ(pages.walks[1].path, b);

    const QList<DunlinService::LensNode> grown{node(b, "src", 900)};
    finish(pages.walks[1].result, DunlinService::Subtree{{b, grown}, {c, {node(c, "main.c", 900, false)}}});
    EXPECT_EQ(store->lensCache().value(b), grown);
    // The folder had no children after the first walk and has one now: a walk's result overwrites
    // what the cache held.
    EXPECT_EQ(store->lensCache().value(c).size(), 1);
}

TEST_F(Lens, AFolderInsideOneBeingWalkedIsNotWalkedAgain)
{
    auto store = makeStore();
    store->lensEnter(a);
    store->lensEnter(b);
    // The running walk of a will bring b as well, so a rescan here starts nothing.
    store->lensRescan();
    store->lensEnter(b + QStringLiteral("/"));  // the same folder, spelt otherwise
    // The trailing slash is removed before the path is added, so the cache finds the folder under
    // one spelling. The stack itself does not merge repeats, which is why b stands there twice.
    EXPECT_EQ(store->lensStack(), (QStringList{a, b, b}));
    store->lensJump(1);
    store->lensRescan();  // a itself is being walked
    EXPECT_EQ(pages.walks.size(), 1u);
    EXPECT_EQ(store->lensLoading(), QSet<QString>{a});

    finish(pages.walks[0].result, walkOfA());
    EXPECT_EQ(store->lensCache().value(b), walkOfA().value(b));
    EXPECT_EQ(pages.walks.size(), 1u);
}

TEST_F(Lens, AFolderAboveOneBeingWalkedIsWalkedToo)
{
    auto store = makeStore();
    store->lensEnter(b);
    store->lensOpen(a);
    // The running walk of b cannot supply its parent, so a needs a walk of its own and both run
    // side by side.
    ASSERT_EQ(pages.walks.size(), 2u);
    EXPECT_EQ(store->lensLoading(), (QSet<QString>{a, b}));
    finish(pages.walks[1].result, walkOfA());
    // The walk that ends last wins: b's own result replaces the children that the walk of a had
    // just brought.
    finish(pages.walks[0].result, DunlinService::Subtree{{b, {node(b, "late", 1)}}, {c, {}}});
    EXPECT_EQ(store->lensCache().value(b), QList<DunlinService::LensNode>{node(b, "late", 1)});
    EXPECT_TRUE(store->lensLoading().isEmpty());
}

// A folder entered during a walk that the walk did not reach (another volume, say) gets its own
// walk when that one ends instead of showing empty until Rescan.
TEST_F(Lens, TheCurrentFolderIsLoadedWhenAWalkEndsWithoutIt)
{
    auto store = makeStore();
    store->lensEnter(a);
    const QString mount = a + QStringLiteral("/mnt");
    // By its path this folder lies inside a, so at first it counts on the running walk and starts
    // none.
    store->lensEnter(mount);
    EXPECT_EQ(pages.walks.size(), 1u);
    // The result has no entry for the mount, which is the folder on top of the stack, so the end
    // of this walk starts another for it.
    finish(pages.walks[0].result, walkOfA());
    ASSERT_EQ(pages.walks.size(), 2u);
    EXPECT_EQ(pages.walks[1].path, mount);
    EXPECT_EQ(store->lensLoading(), QSet<QString>{mount});
}

TEST_F(Lens, ARelativePathOpensNothing)
{
    auto store = makeStore();
    // Neither an empty nor a relative path is accepted, so nothing is added to the stack and no
    // walk begins.
    store->lensEnter(QString());
    store->lensEnter(QStringLiteral("Code"));
    EXPECT_TRUE(store->lensStack().isEmpty());
    EXPECT_TRUE(pages.walks.empty());
}

/*
 * Checks what a store holds right after it is built, from an empty home and from caches and
 * preferences prepared beforehand. Most of the work follows one pattern: write the saved state,
 * make the store, then compare its getters, since a launch reads what is already on disk. The
 * saved scan arrives later than the rest, through a worker whose turns the fixture's services run
 * by hand. Further tests turn the direction round and check what the store saves back, what the
 * assistant's shared context sees and how keys are looked up.
 */
#include "State/AIToolContext.h"
#include "State/StoreFixture.h"

#include "Platform/Defaults.h"
#include "Platform/InMemoryKeychain.h"
#include "Services/AI/AIService.h"
#include "Services/KeychainStore.h"
#include "State/AIChatState.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using nlohmann::json;

namespace {

json storagePayload(qint64 cleanable)
{
    return {{"totalBytes", 1000}, {"usedBytes", 600}, {"cleanableBytes", cleanable}, {"systemBytes", 100},
            {"appsBytes", 200}, {"mediaBytes", 200}, {"documentsBytes", 100}};
}

json junkItem(const char* path, qint64 size)
{
    return {{"path", std::string("file://") + path}, {"name", "x"}, {"category", "c"},
            {"sizeBytes", size}, {"fileCount", 1}, {"sizeKnown", true}};
}

}  // namespace

TEST_F(StoreFixture, StartsWithTheStartValuesWithoutCacheOrPreferences)
{
    auto store = makeStore();
    const AppState& s = *store;
    EXPECT_EQ(s.page(), Page::dashboard);
    EXPECT_TRUE(s.slideFromBottom());
    EXPECT_EQ(s.theme(), AppTheme::system);
    EXPECT_EQ(s.background(), AppBackground::spotlight);
    EXPECT_EQ(s.accent(), AccentPalette::zest);
    EXPECT_EQ(s.customAccentHex(), 0xFF66AAu);
    EXPECT_FALSE(s.onboardingComplete());
    EXPECT_FALSE(s.scanning());
    EXPECT_FALSE(s.hasScanned());
    EXPECT_TRUE(s.scanResults().isEmpty());
    EXPECT_TRUE(s.selected().isEmpty());
    EXPECT_FALSE(s.focusedCategory());
    EXPECT_FALSE(s.lastScanDate());
    EXPECT_FALSE(s.lastStorageRefresh());
    EXPECT_EQ(s.sortKey(), AppState::SortKey::size);
    EXPECT_FALSE(s.toast());
    // The history is present but empty, while the pages' lists below are absent: absent means not
    // loaded yet, empty means loaded with nothing in it.
    ASSERT_TRUE(s.activity());
    EXPECT_TRUE(s.activity()->isEmpty());
    EXPECT_FALSE(s.largeFiles());
    EXPECT_FALSE(s.appEntries());
    EXPECT_FALSE(s.devProjects());
    EXPECT_FALSE(s.analyzeScanID().isNull());

    // The placeholder figures; nothing is cleanable before a scan.
    const StorageSummary& st = s.storage();
    EXPECT_EQ(st.totalBytes, 512'000'000'000);
    EXPECT_EQ(st.usedBytes, 361'800'000'000);
    EXPECT_EQ(st.cleanableBytes, 0);
    EXPECT_EQ(st.systemBytes, 14'600'000'000);
    EXPECT_EQ(st.appsBytes, 76'300'000'000);
    EXPECT_EQ(st.mediaBytes, 128'400'000'000);
    EXPECT_EQ(st.documentsBytes, 51'900'000'000);

    EXPECT_EQ(s.prefs().language, QStringLiteral("en"));
    EXPECT_EQ(s.aiService()->prefs(), AIPreferences::empty());
    EXPECT_EQ(s.aiChat()->service(), s.aiService());
    EXPECT_EQ(AIToolContext::shared().appState, store.get());

    // The launch writes no preference back, only the platform's language list.
    QStringList keys = Defaults::standard()->keys();
    keys.sort();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("AppleLanguages"), QStringLiteral("tk:schemaVersion")}));

    store.reset();
    EXPECT_FALSE(AIToolContext::shared().appState);  // held weakly
}

TEST_F(StoreFixture, LaunchRunsTheMigrationAndReadsTheExclusionList)
{
    // Both keys are set before the store is made, because the migration runs during the launch.
    // The old flag is turned round: excludeDownloads true becomes includeDownloadsInLargeFiles
    // false. The paths come back sorted and without a trailing slash, so "/b/", "/a" reads as
    // "/a", "/b".
    Defaults::standard()->set(QStringLiteral("tk:excludeDownloads"), true);
    Defaults::standard()->set(QStringLiteral("tk:excludedPaths"), QStringList{QStringLiteral("/b/"), QStringLiteral("/a")});
    auto store = makeStore();
    EXPECT_EQ(Defaults::standard()->integer(QStringLiteral("tk:schemaVersion")), 3);
    EXPECT_FALSE(store->prefs().includeDownloadsInLargeFiles);  // migrated before the read
    EXPECT_EQ(store->excludedPaths(), (QStringList{QStringLiteral("/a"), QStringLiteral("/b")}));
}

TEST_F(StoreFixture, CacheAgeRulesPerKey)
{
    // 90 days in seconds. The limit itself is already too old: a summary aged 7,776,000 is dropped
    // and one aged 7,775,940 is kept, with the 60 seconds leaving room for the time the test
    // itself takes.
    constexpr qint64 maxAge = 7'776'000;
    struct Case {
        const char* key;
        qint64 age;
        bool restored;
    };
    const std::vector<Case> cases{
        {"storage", maxAge - 60, true}, {"storage", maxAge, false},
        {"lastScanDate", 10 * maxAge, true}, {"activity", 10 * maxAge, true},
        // Only read when their page asks (the loaders' tests).
        {"largeFiles", 60, false}, {"apps", 60, false}, {"devProjects", 60, false}, {"analyze", 60, false},
    };
    const std::map<std::string, json> payloads{
        {"storage", storagePayload(5)}, {"largeFiles", json::array()}, {"apps", json::array()},
        {"devProjects", json::array()}, {"analyze", {{"locations", json::array()}, {"sizes", json::object()}}},
        {"lastScanDate", "2024-05-01T10:00:00Z"},
        {"activity", json::array({{{"id", "1-abcdef"}, {"title", "t"}, {"subtitle", "s"}, {"icon", "trash"},
                                   {"date", "2024-05-01T10:00:00Z"}, {"bytesFreed", 7}}})},
    };
    for (const auto& c : cases) {
        // A home of its own for each case keeps one case's cache file from reaching the next. It
        // is declared before the store, so the store is destroyed first.
        TempHome caseHome;
        writeCache(c.key, payloads.at(c.key), c.age);
        // Read before the launch: the store reports the file's modification time as its last
        // refresh, not the moment it was started.
        const auto lastSaved = QFileInfo(cacheFile(c.key)).lastModified().toUTC();
        auto store = makeStore();
        const std::string key = c.key;
        SCOPED_TRACE(key + " age " + std::to_string(c.age));
        if (key == "storage") {
            EXPECT_EQ(store->storage().totalBytes, c.restored ? 1000 : 512'000'000'000);
            EXPECT_EQ(store->lastStorageRefresh().has_value(), c.restored);
            if (c.restored) {
                EXPECT_EQ(*store->lastStorageRefresh(), lastSaved);
            }
        } else if (key == "largeFiles" || key == "apps" || key == "devProjects" || key == "analyze") {
            EXPECT_FALSE(store->largeFiles() || store->appEntries() || store->devProjects());
            EXPECT_FALSE(store->largeFilesLoadedAt() || store->appsLoadedAt() || store->devLoadedAt());
            EXPECT_TRUE(store->analyzeLocations().isEmpty());
        } else if (key == "lastScanDate") {
            EXPECT_EQ(store->lastScanDate(), QDateTime::fromString(QStringLiteral("2024-05-01T10:00:00Z"), Qt::ISODate));
        } else {
            ASSERT_TRUE(store->activity());
            ASSERT_EQ(store->activity()->size(), 1);
            EXPECT_EQ(store->activity()->first().bytesFreed, 7);
        }
    }
}

TEST_F(StoreFixture, RestoredScanReplacesTheCleanableFigureFocusesAndSelects)
{
    // 999 is the outdated figure. The items add up to 10 + 20 + 300 = 330, and that sum replaces
    // it.
    writeCache("storage", storagePayload(999), 60);
    writeCache("scanResults", json::array({
        {{"id", "User essentials"}, {"items", json::array({junkItem("/h/a", 10), junkItem("/h/b", 20)})}},
        {{"id", "Developer tools"}, {"items", json::array({junkItem("/h/t", 300)})}},
    }), 60);
    auto store = makeStore();
    EXPECT_TRUE(store->hasScanned());
    EXPECT_EQ(store->scanResults().size(), 2);
    EXPECT_EQ(store->storage().cleanableBytes, 330);
    EXPECT_EQ(store->focusedCategory(), QStringLiteral("User essentials"));
    // Developer tools start unticked, so only the cache items are preselected.
    EXPECT_EQ(store->selected(), (QSet<QString>{QStringLiteral("/h/a"), QStringLiteral("/h/b")}));
}

// A big saved review takes long to read and sort: the launch returns before its items arrive, a
// worker makes the review, and the store takes it over in one step. A cancel meanwhile keeps nothing.
TEST_F(StoreFixture, TheSavedScanIsReadBackOnAWorker)
{
    writeCache("scanResults", json::array({
        {{"id", "User essentials"}, {"items", json::array({junkItem("/h/a", 10), junkItem("/h/b", 20)})}},
    }), 60);
    // Built directly because the test needs the moment before the worker's result arrives; after
    // makeStore the other tests find the saved scan already in place.
    AppState store(services.dependencies());
    EXPECT_FALSE(store.hasScanned());
    EXPECT_TRUE(store.scanResults().isEmpty());
    EXPECT_TRUE(store.selected().isEmpty());
    services.runTurn();
    EXPECT_TRUE(store.hasScanned());
    EXPECT_EQ(store.visibleCategories().value(0).items.value(0).path.path(), "/h/b");  // largest first
    EXPECT_EQ(store.review().selectedCount(), 2);
    EXPECT_EQ(store.storage().cleanableBytes, 30);

    AppState cancelled(services.dependencies());
    // The cancel falls between the launch and the turn that would deliver the review, so nothing
    // is taken over when that turn runs.
    cancelled.cancelScan();
    services.runTurn();
    EXPECT_FALSE(cancelled.hasScanned());
    EXPECT_TRUE(cancelled.scanResults().isEmpty());
}

// A save that comes while the saved scan is read back (a storage refresh ending first) keeps the
// saved scan: the store holds none of it yet.
TEST_F(StoreFixture, ASaveDuringTheReadBackKeepsTheSavedScan)
{
    writeCache("scanResults", json::array({{{"id", "User essentials"}, {"items", json::array({junkItem("/h/a", 10)})}}}), 60);
    AppState store(services.dependencies());
    // At this point the store's own list is empty, and writing it would replace the saved category
    // with nothing. The count of 1 read back from disk shows that the saved scan survived.
    store.persistScanState();
    services.runPending();
    EXPECT_EQ(store.scanResults().size(), 1);
    EXPECT_EQ(Persistence::load<QList<JunkCategory>>(QStringLiteral("scanResults"), Persistence::noMaxAge).value_or(QList<JunkCategory>{}).size(), 1);
}

TEST_F(StoreFixture, ItemsCleanedBeforeTheRelaunchStayCleaned)
{
    // Three states of the mark: true for /h/b, false for /h/t and no field for /h/a. The cleaned
    // item stays in scanResults but leaves the visible list and the total, so 10 + 300 = 310. /h/t
    // is unticked as a developer tool, which leaves /h/a as the whole selection.
    json cleaned = junkItem("/h/b", 20);
    cleaned["cleaned"] = true;
    json kept = junkItem("/h/t", 300);
    kept["cleaned"] = false;
    writeCache("scanResults", json::array({
        {{"id", "User essentials"}, {"items", json::array({junkItem("/h/a", 10), cleaned})}},
        {{"id", "Developer tools"}, {"items", json::array({kept})}},
    }), 60);
    auto store = makeStore();
    EXPECT_EQ(allItems(store->scanResults()).size(), 3);
    EXPECT_EQ(store->cleaned(), QSet<QString>{QStringLiteral("/h/b")});
    EXPECT_EQ(allItems(store->visibleCategories()).size(), 2);
    EXPECT_EQ(store->storage().cleanableBytes, 310);
    EXPECT_EQ(store->selected(), QSet<QString>{QStringLiteral("/h/a")});
    // The assistant's tools see what the review offers.
    const QList<JunkCategory> offered = AIToolContext::shared().scanResults();
    EXPECT_EQ(offered.size(), 2);
    EXPECT_EQ(allItems(offered).size(), 2);
}

TEST_F(StoreFixture, EmptyOrDamagedCachedScanRestoresNothing)
{
    writeCache("storage", storagePayload(999), 60);
    // An empty list counts as no scan at all, so the saved 999 stays instead of being replaced by
    // a sum of 0.
    writeCache("scanResults", json::array(), 60);
    {
        auto store = makeStore();
        EXPECT_FALSE(store->hasScanned());
        EXPECT_TRUE(store->selected().isEmpty());
        EXPECT_EQ(store->storage().cleanableBytes, 999);
    }
    json badMark = junkItem("/h/a", 10);
    badMark["cleaned"] = "yes";
    // The first sample has a number as id and no items, the second a text where the mark should be
    // a boolean. One bad item is enough to discard the entire scan, and the file is deleted.
    for (const json& damaged : {json::array({{{"id", 3}}}), json::array({{{"id", "c"}, {"items", json::array({badMark})}}})}) {
        // Cleared in each round, or the flag set by the first sample would let the second pass
        // unnoticed.
        Defaults::standard()->remove(QStringLiteral("tk:persistenceCorrupted"));
        writeCache("scanResults", damaged, 60);
        auto store = makeStore();
        EXPECT_FALSE(store->hasScanned()) << damaged.dump();
        EXPECT_FALSE(QFileInfo::exists(cacheFile("scanResults")));
        EXPECT_EQ(Defaults::standard()->boolean(QStringLiteral("tk:persistenceCorrupted")), true);
    }
}

TEST_F(StoreFixture, PersistScanStateSavesWhatItHolds)
{
    writeCache("lastScanDate", "2024-05-01T10:00:00Z", 60);
    auto store = makeStore();
    // The store still holds the date while its file is gone, so finding the file again proves that
    // persistScanState wrote it.
    QFile::remove(cacheFile("lastScanDate"));
    store->persistScanState();
    services.runPending();  // the scan is written on a worker
    EXPECT_EQ(Persistence::load<StorageSummary>(QStringLiteral("storage"), 60)->totalBytes, 512'000'000'000);
    EXPECT_EQ(Persistence::load<QList<JunkCategory>>(QStringLiteral("scanResults"), 60), QList<JunkCategory>{});
    EXPECT_TRUE(Persistence::load<QDateTime>(QStringLiteral("lastScanDate"), 60));

    // Without a scan date nothing is written for it.
    TempHome fresh;
    auto other = makeStore();
    other->persistScanState();
    EXPECT_FALSE(QFileInfo::exists(cacheFile("lastScanDate")));
    // No worker has been run since the save, so the storage summary must be written within the
    // call itself.
    EXPECT_TRUE(QFileInfo::exists(cacheFile("storage")));
}

TEST_F(StoreFixture, TheAssistantReadsItsKeysFromTheKeyStore)
{
    KeychainStore::setBackend(std::make_shared<InMemoryKeychain>());
    auto store = makeStore();
    AIPreferences prefs;
    prefs.providerID = AIProviderID::mistral;
    store->aiService()->setPrefs(prefs);
    EXPECT_FALSE(store->aiService()->isConfigured());
    // The value comes first and the account name second. Nothing tells the assistant about the
    // change, so isConfigured must look the key up when asked; the removal below is noticed the
    // same way.
    KeychainStore::set(QStringLiteral("sk-mistral"), QStringLiteral("apiKey.mistral"));
    EXPECT_TRUE(store->aiService()->isConfigured());
    EXPECT_EQ(store->aiService()->makeModel(AIProviderID::mistral, QStringLiteral("m")).adapter.apiKey, QStringLiteral("sk-mistral"));
    KeychainStore::remove(QStringLiteral("apiKey.mistral"));
    EXPECT_FALSE(store->aiService()->isConfigured());
}

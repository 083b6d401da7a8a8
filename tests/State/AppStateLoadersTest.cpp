/*
 * Checks how a store loads the lists behind its pages: large files, applications, projects and the
 * activity history. For a scanned list the store first uses one it holds or a recent saved one;
 * otherwise it starts a scan, which the fixture records in pages. The test then plays the service,
 * answering the recorded request with finish, and reads both the returned Async and the store's
 * getters. Scan requests made while a load runs can share it, and a finished scan is kept in
 * memory and saved. The history differs, as it merges the saved log with the engine's entries.
 */
#include "State/PageStoreFixture.h"

#include "Services/ActivityLog.h"
#include "State/AIToolContext.h"
#include "State/AppStateAsync.h"
#include "Support/QtPrinters.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class Loaders : public PageStoreFixture {
protected:
    // The id serves as name and as bundle folder too: "Editor" gives /Applications/Editor.app.
    // Tests can therefore compare lists by id alone.
    AppEntry app(const char* id, const char* bundleID) const
    {
        AppEntry entry;
        entry.id = QString::fromUtf8(id);
        entry.name = entry.id;
        entry.bundleID = QString::fromUtf8(bundleID);
        entry.url = QUrl::fromLocalFile(QStringLiteral("/Applications/") + entry.id + QStringLiteral(".app"));
        return entry;
    }
    // Times count back from a fixed noon in UTC, so a larger minutesAgo is an older entry: 5 gives
    // 11:55, 30 gives 11:30. The order among these entries does not depend on when the test runs.
    static ActivityEvent event(const char* id, int minutesAgo, const char* title = "entry")
    {
        const QDateTime base(QDate(2026, 3, 4), QTime(12, 0), QTimeZone::utc());
        return ActivityEvent{QString::fromUtf8(id), QString::fromUtf8(title), {}, TkIcon::trash, base.addSecs(-60 * minutesAgo), 1};
    }
};

}  // namespace

TEST_F(Loaders, TwoRequestsShareOneScanThatIsThenKept)
{
    auto store = makeStore();
    ASSERT_FALSE(store->largeFiles());
    // Attached after the launch, so the count of 2 below is this load alone: loading turned on
    // once and off once, although two requests were made.
    QSignalSpy loading(store.get(), &AppState::largeFilesLoadingChanged);

    const auto first = store->largeFilesIfNeeded();
    const auto second = store->largeFilesIfNeeded();
    ASSERT_EQ(pages.largeScans.size(), 1u);
    EXPECT_EQ(pages.largeScans[0].maxFiles, 150);
    EXPECT_TRUE(store->largeFilesLoading());

    const QList<LargeFile> found{largeFile("Videos/a.mkv", 900), largeFile("Documents/b.iso", 600)};
    finish(pages.largeScans[0].result, found);
    EXPECT_EQ(first.value(), std::optional(found));
    EXPECT_EQ(second.value(), std::optional(found));
    EXPECT_EQ(store->largeFiles(), std::optional(found));
    EXPECT_FALSE(store->largeFilesLoading());
    EXPECT_EQ(loading.count(), 2);
    EXPECT_EQ(store->largeFilesLoadedAt(), std::optional(services.now()));
    EXPECT_EQ(Persistence::load<QList<LargeFile>>(QStringLiteral("largeFiles"), 60), std::optional(found));

    // Even a list already in memory is answered through pending work, so runPending comes before
    // value() is read.
    const auto later = store->largeFilesIfNeeded();
    services.runPending();
    EXPECT_EQ(later.value(), std::optional(found));
    EXPECT_EQ(pages.largeScans.size(), 1u);
}

TEST_F(Loaders, AForcedRequestWaitsForTheRunningLoadAndStartsOneWhenIdle)
{
    auto store = makeStore();
    // Dropping the returned Async does not end the load, which belongs to the store. A forced
    // request does not settle for a kept list, but it joins a scan that is already running, so the
    // count stays at 1.
    store->largeFilesIfNeeded();
    const auto forced = store->largeFilesIfNeeded(true);
    EXPECT_EQ(pages.largeScans.size(), 1u);
    const QList<LargeFile> found{largeFile("Videos/a.mkv", 900)};
    finish(pages.largeScans[0].result, found);
    EXPECT_EQ(forced.value(), std::optional(found));

    // A new load keeps the old list showing until its own is stored.
    const auto again = store->largeFilesIfNeeded(true);
    ASSERT_EQ(pages.largeScans.size(), 2u);
    EXPECT_EQ(store->largeFiles(), std::optional(found));
    finish(pages.largeScans[1].result, QList<LargeFile>{});
    EXPECT_EQ(again.value(), std::optional(QList<LargeFile>{}));
    EXPECT_EQ(store->largeFiles(), std::optional(QList<LargeFile>{}));
}

TEST_F(Loaders, AnEmptyOrCachedListCountsAsLoaded)
{
    writeCache("largeFiles", nlohmann::json::array(), 60);
    auto store = makeStore();
    const auto loaded = store->largeFilesIfNeeded();
    // The saved list is in the store as soon as the request returns; the request's own answer is
    // read after the pending work.
    EXPECT_EQ(store->largeFiles(), std::optional(QList<LargeFile>{}));
    services.runPending();
    EXPECT_EQ(loaded.value(), std::optional(QList<LargeFile>{}));
    EXPECT_TRUE(pages.largeScans.empty());
}

// The launch reads none of the pages' saved lists: each is read when its page first asks (what
// was saved after the launch is what shows), and one too old to use is scanned afresh.
TEST_F(Loaders, ASavedListIsReadWhenItsPageAsks)
{
    struct Case {
        const char* key;
        std::function<void(int)> save;  // saves a list of that many entries
        std::function<Async<qsizetype>(AppState&)> ask;  // the page's request: the entries it gets
        std::function<size_t()> scans;
    };
    // The three requests answer with lists of different types, so each answer is reduced to its
    // length and one Case can describe them all.
    const auto sizeOf = [this](auto async) {
        return AppStateAsync::mapOnMain(services.dependencies().executor, async, [](const auto& list) { return list.size(); });
    };
    const Case cases[] = {
        {"largeFiles",
         [this](int n) { Persistence::save(QList<LargeFile>(n, largeFile("Videos/a.mkv", 900)), QStringLiteral("largeFiles")); },
         [&](AppState& s) { return sizeOf(s.largeFilesIfNeeded()); }, [this] { return pages.largeScans.size(); }},
        {"apps", [this](int n) { Persistence::save(QList<AppEntry>(n, app("Editor", "org.example.editor")), QStringLiteral("apps")); },
         [&](AppState& s) { return sizeOf(s.appsIfNeeded()); }, [this] { return pages.appScans.size(); }},
        {"devProjects",
         [this](int n) {
             Persistence::save(QList<DevProject>(n, project(home.path("Code/site"), {{"node_modules", 300}})), QStringLiteral("devProjects"));
         },
         [&](AppState& s) { return sizeOf(s.devProjectsIfNeeded()); }, [this] { return pages.devScans.size(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TempHome caseHome;
        // One entry is saved before the launch and two after it. Getting 2 shows that the file was
        // read at the request; a read at launch would have given 1.
        c.save(1);
        auto store = makeStore();
        EXPECT_FALSE(store->largeFiles() || store->appEntries() || store->devProjects());
        c.save(2);
        const auto shown = c.ask(*store);
        services.runPending();
        EXPECT_EQ(shown.value(), std::optional<qsizetype>(2));
        EXPECT_EQ(c.scans(), 0u);

        // 7,776,000 seconds is 90 days, an age at which a saved list is no longer used. The scan
        // count goes from 0 to 1 in each case because the three kinds are recorded apart, so an
        // earlier case does not add to it.
        writeCache(c.key, nlohmann::json::array(), 7'776'000);
        auto stale = makeStore();
        c.ask(*stale);
        EXPECT_EQ(c.scans(), 1u);
    }
}

// The assistant's applications tool sees the saved list before the page was ever shown, and
// starts no scan for it.
TEST_F(Loaders, TheAssistantSeesTheSavedApplications)
{
    const QList<AppEntry> saved{app("Editor", "org.example.editor")};
    Persistence::save(saved, QStringLiteral("apps"));
    auto store = makeStore();
    // The context reads through the store that was just made. The list it returns comes from the
    // saved file, as no request for the page has been made yet.
    EXPECT_EQ(AIToolContext::shared().appEntries(), saved);
    EXPECT_TRUE(pages.appScans.empty());
    const auto shown = store->appsIfNeeded();
    services.runPending();
    EXPECT_EQ(shown.value(), std::optional(saved));
    EXPECT_TRUE(pages.appScans.empty());
}

TEST_F(Loaders, TheDownloadsPreferenceIsReadWhenALoadStarts)
{
    auto store = makeStore();
    AppPreferences prefs = store->prefs();
    prefs.includeDownloadsInLargeFiles = false;
    store->setPrefs(prefs);
    store->largeFilesIfNeeded();
    // The first scan took the flag when it started, so switching it while the scan runs does not
    // reach that scan.
    prefs.includeDownloadsInLargeFiles = true;
    store->setPrefs(prefs);
    finish(pages.largeScans[0].result, QList<LargeFile>{});
    // A plain request is content with the kept list even though the preference has changed since;
    // the forced one below starts a scan with the new value. That makes two scans for three
    // requests.
    store->largeFilesIfNeeded();
    store->largeFilesIfNeeded(true);
    ASSERT_EQ(pages.largeScans.size(), 2u);
    EXPECT_FALSE(pages.largeScans[0].includeDownloads);
    EXPECT_TRUE(pages.largeScans[1].includeDownloads);
}

TEST_F(Loaders, ProjectScanOverTheRootsWithProgress)
{
    pages.devRoots = {home.path("Code"), home.path("Projects")};
    auto store = makeStore();
    // The selection must survive a load, so a marker that matches no project is set first and
    // looked for after the new list is stored.
    store->setDevSelected({QStringLiteral("kept-selection")});
    const auto loaded = store->devProjectsIfNeeded();
    ASSERT_EQ(pages.devScans.size(), 1u);
    EXPECT_EQ(pages.devScans[0].roots, pages.devRoots);
    EXPECT_EQ(pages.devScans[0].maxDepth, 6);
    EXPECT_TRUE(store->devLoading());
    // The test calls the scan's own progress callback, and the store shows the fraction at once,
    // without a turn of pending work.
    pages.devScans[0].progress(0.5);
    EXPECT_EQ(store->devProgress(), 0.5);
    pages.devScans[0].progress(1.0);

    const QList<DevProject> found{project(home.path("Code/site"), {{"node_modules", 300}})};
    finish(pages.devScans[0].result, found);
    EXPECT_EQ(loaded.value(), std::optional(found));
    EXPECT_EQ(store->devProjects(), std::optional(found));
    EXPECT_FALSE(store->devLoading());
    EXPECT_EQ(store->devProgress(), 1.0);  // the last fraction stays
    EXPECT_EQ(store->devLoadedAt(), std::optional(services.now()));
    EXPECT_EQ(store->devSelected(), QSet<QString>{QStringLiteral("kept-selection")});
    EXPECT_EQ(Persistence::load<QList<DevProject>>(QStringLiteral("devProjects"), 60), std::optional(found));

    // The rescan button forces a new scan, which starts again from 0.
    store->devProjectsIfNeeded(true);
    ASSERT_EQ(pages.devScans.size(), 2u);
    EXPECT_EQ(store->devProgress(), 0.0);
}

// The assistant's project tool asks the store, so what it finds is kept for the page and a
// load already running is shared.
TEST_F(Loaders, TheAssistantAsksTheStoreForItsProjects)
{
    pages.devRoots = {home.path("Code")};
    auto store = makeStore();
    // The optional tells whether there is a store to ask, the Async inside it when the list is
    // ready. After the store is gone the optional is empty, as the last check shows, so it must be
    // tested before use.
    const auto asked = AIToolContext::shared().devProjectsIfNeeded();
    ASSERT_TRUE(asked);
    ASSERT_EQ(pages.devScans.size(), 1u);
    EXPECT_TRUE(store->devLoading());
    store->devProjectsIfNeeded();
    EXPECT_EQ(pages.devScans.size(), 1u);

    const QList<DevProject> found{project(home.path("Code/site"), {{"node_modules", 300}})};
    finish(pages.devScans[0].result, found);
    EXPECT_EQ(asked->value(), std::optional(found));
    EXPECT_EQ(store->devProjects(), std::optional(found));
    const auto again = AIToolContext::shared().devProjectsIfNeeded();
    services.runPending();
    EXPECT_EQ(again->value(), std::optional(found));
    EXPECT_EQ(pages.devScans.size(), 1u);

    store.reset();
    EXPECT_FALSE(AIToolContext::shared().devProjectsIfNeeded());
}

TEST_F(Loaders, AProjectScanOverNoRootsStoresAnEmptyList)
{
    auto store = makeStore();
    // Having no roots still leads to a scan request, with an empty list of roots. Its progress
    // callback is not called here, so the fraction stays at 0.0.
    store->devProjectsIfNeeded();
    ASSERT_EQ(pages.devScans.size(), 1u);
    EXPECT_TRUE(pages.devScans[0].roots.isEmpty());
    finish(pages.devScans[0].result, QList<DevProject>{});
    EXPECT_EQ(store->devProjects(), std::optional(QList<DevProject>{}));
    EXPECT_EQ(store->devProgress(), 0.0);
}

TEST_F(Loaders, TheApplicationsLoadEndsAfterItsUpdateLookup)
{
    auto store = makeStore();
    const auto loaded = store->appsIfNeeded();
    ASSERT_EQ(pages.appScans.size(), 1u);
    EXPECT_TRUE(store->appsLoading());
    const QList<AppEntry> apps{app("Editor", "org.example.editor"), app("Player", "org.example.player")};
    // The load has two stages, the scan and then the lookup of updates. Finishing the scan stores
    // and saves the list and starts the lookup with the bundle IDs in list order.
    finish(pages.appScans[0], apps);

    // The page shows the list while the lookup runs; the load itself is not over yet.
    EXPECT_EQ(store->appEntries(), std::optional(apps));
    EXPECT_FALSE(store->appsLoading());
    EXPECT_EQ(store->appsLoadedAt(), std::optional(services.now()));
    EXPECT_EQ(Persistence::load<QList<AppEntry>>(QStringLiteral("apps"), 60), std::optional(apps));
    EXPECT_FALSE(loaded.isReady());
    ASSERT_EQ(pages.updateLookups.size(), 1u);
    EXPECT_EQ(pages.updateLookups[0].bundleIDs, (QStringList{"org.example.editor", "org.example.player"}));

    // The two requests part ways during the lookup: the plain one is served the list already
    // shown, the forced one joins the load and waits for its end. Neither starts a second scan.
    const auto shown = store->appsIfNeeded();
    const auto forced = store->appsIfNeeded(true);
    services.runPending();
    EXPECT_TRUE(shown.isReady());
    EXPECT_FALSE(forced.isReady());
    EXPECT_EQ(pages.appScans.size(), 1u);

    const AppState::AppUpdates updates{{QStringLiteral("org.example.editor"), AppUpdateInfo{QStringLiteral("2.0"), 42}}};
    finish(pages.updateLookups[0].result, updates);
    EXPECT_EQ(store->appUpdates(), updates);
    EXPECT_EQ(loaded.value(), std::optional(apps));
    EXPECT_EQ(forced.value(), std::optional(apps));
}

TEST_F(Loaders, TheUpdateLookupRunsWhenForcedOrWhenNoneHasAnswered)
{
    auto store = makeStore();
    const AppState::AppUpdates updates{{QStringLiteral("org.example.editor"), AppUpdateInfo{QStringLiteral("2.0"), 42}}};
    store->appsIfNeeded();
    // back() is the newest recorded request, so each stage is answered right after the step that
    // started it.
    finish(pages.appScans.back(), QList<AppEntry>{app("Editor", "org.example.editor")});
    finish(pages.updateLookups.back().result, updates);

    // After a reset the list is gone but the answers stay, so the next load looks nothing up.
    store->resetAllSettings();
    const auto reloaded = store->appsIfNeeded();
    finish(pages.appScans.back(), QList<AppEntry>{});
    EXPECT_TRUE(reloaded.isReady());
    EXPECT_EQ(pages.updateLookups.size(), 1u);
    EXPECT_EQ(store->appUpdates(), updates);

    // A forced load always asks, an empty list included, and replaces the answers.
    store->appsIfNeeded(true);
    finish(pages.appScans.back(), QList<AppEntry>{});
    ASSERT_EQ(pages.updateLookups.size(), 2u);
    EXPECT_TRUE(pages.updateLookups.back().bundleIDs.isEmpty());
    // The lookup for an empty list still has to be answered; its empty result then takes the place
    // of the stored answers.
    finish(pages.updateLookups.back().result, AppState::AppUpdates{});
    EXPECT_TRUE(store->appUpdates().isEmpty());
}

TEST_F(Loaders, RemovingAnApplicationSavesTheList)
{
    auto store = makeStore();
    store->removeApp(app("Editor", "org.example.editor"));  // no list: nothing happens
    EXPECT_FALSE(store->appEntries());
    EXPECT_FALSE(Persistence::load<QList<AppEntry>>(QStringLiteral("apps"), 60));

    store->appsIfNeeded();
    finish(pages.appScans.back(), QList<AppEntry>{app("Editor", "org.example.editor"), app("Player", "org.example.player")});
    // The lookup is answered too, so the load is over before the list is changed.
    finish(pages.updateLookups.back().result, AppState::AppUpdates{});
    store->removeApp(app("Editor", "org.example.editor"));
    EXPECT_EQ(idsOf(*store->appEntries()), QStringList{"Player"});
    store->removeApp(app("Absent", "org.example.absent"));
    EXPECT_EQ(idsOf(*store->appEntries()), QStringList{"Player"});
    EXPECT_EQ(idsOf(*Persistence::load<QList<AppEntry>>(QStringLiteral("apps"), 60)), QStringList{"Player"});
}

TEST_F(Loaders, AnUninstallGoesToTheServiceAndItsRecordDropsTheEntryAndNotesIt)
{
    auto store = makeStore();
    store->appsIfNeeded();
    AppEntry editor = app("Editor", "org.example.editor");
    editor.sizeBytes = 1'234'567;
    finish(pages.appScans.back(), QList<AppEntry>{editor, app("Player", "org.example.player")});
    finish(pages.updateLookups.back().result, AppState::AppUpdates{});

    // uninstallApp leaves the list alone: after a successful answer both entries are still there.
    // Dropping the entry and noting it in the history are left to recordUninstall, which the
    // caller runs afterwards.
    const auto answer = store->uninstallApp(editor);
    ASSERT_EQ(pages.uninstalls.size(), 1u);
    EXPECT_EQ(pages.uninstalls[0].app, editor);
    finish(pages.uninstalls[0].result, true);
    EXPECT_EQ(answer.value(), std::optional(true));
    EXPECT_EQ(store->appEntries()->size(), 2);  // the page decides when the entry goes

    store->recordUninstall(editor);
    EXPECT_EQ(idsOf(*store->appEntries()), QStringList{"Player"});
    ASSERT_TRUE(store->activity());
    ASSERT_EQ(store->activity()->size(), 1);
    const ActivityEvent& noted = store->activity()->front();
    EXPECT_EQ(noted.title, "Uninstalled Editor");
    EXPECT_EQ(noted.subtitle, "1.2 MB");
    EXPECT_EQ(noted.icon, TkIcon::trash);
    EXPECT_EQ(noted.bytesFreed, std::optional<qint64>(1'234'567));
}

TEST_F(Loaders, TheFirstRequestAfterLaunchMergesTheEngineWhileTheSavedHistoryShows)
{
    ActivityLog::record(QStringLiteral("Cleaned junk"), QStringLiteral("a"), TkIcon::sparkles, 10);
    auto store = makeStore();
    ASSERT_EQ(store->activity()->size(), 1);  // restored at launch

    // A history restored at launch does not count as merged, so the engine is asked although
    // activity() already has a value.
    const auto shown = store->activityIfNeeded();
    EXPECT_TRUE(store->activityLoading());
    EXPECT_EQ(store->activity()->size(), 1);  // still shown while the engine answers
    ASSERT_EQ(pages.engineHistory.size(), 1u);
    finish(pages.engineHistory[0], QList<ActivityEvent>{event("e1", 5, "engine")});
    EXPECT_TRUE(shown.isReady());
    EXPECT_EQ(store->activity()->size(), 2);

    // Merged once, the list is given at once.
    const auto again = store->activityIfNeeded();
    services.runPending();
    EXPECT_TRUE(again.isReady());
    EXPECT_EQ(pages.engineHistory.size(), 1u);
}

TEST_F(Loaders, AnEntryRecordedDuringTheLoadIsMergedAndAnotherOneAsksForANewMerge)
{
    auto store = makeStore();
    store->activityIfNeeded();
    ASSERT_EQ(pages.engineHistory.size(), 1u);
    const QList<LargeFile> files{largeFile("Videos/a.mkv", 3'000)};
    // The removal is finished, and so recorded, while the engine has not answered yet. The merge
    // has to include it although the load began earlier.
    store->trashLargeFiles(files);
    finish(pages.largeTrashes.back().result, batchFor(files));
    finish(pages.engineHistory[0], QList<ActivityEvent>{event("e1", 5, "engine")});
    ASSERT_EQ(store->activity()->size(), 2);
    EXPECT_EQ(store->activity()->last().id, QStringLiteral("e1"));  // the removal is newer

    // The next entry is re-read without the engine's runs; the next request merges them again.
    store->trashLargeFiles(files);
    finish(pages.largeTrashes.back().result, batchFor(files));
    EXPECT_EQ(store->activity()->size(), 2);
    store->activityIfNeeded();
    ASSERT_EQ(pages.engineHistory.size(), 2u);
    finish(pages.engineHistory[1], QList<ActivityEvent>{event("e1", 5, "engine")});
    EXPECT_EQ(store->activity()->size(), 3);
}

TEST_F(Loaders, TheActivityMergeIsNewestFirstAndKeepsTheSavedEntryOfAnId)
{
    auto store = makeStore();
    store->resetAllSettings();  // clears the list, so the next visit merges
    // Written after the reset, so the merge has to take these two from the file, not from memory.
    writeCache("activity", nlohmann::json(QList<ActivityEvent>{event("s1", 10, "saved"), event("same", 30, "saved")}), 60);

    QSignalSpy loading(store.get(), &AppState::activityLoadingChanged);
    const auto merged = store->activityIfNeeded();
    EXPECT_TRUE(store->activityLoading());
    ASSERT_EQ(pages.engineHistory.size(), 1u);
    // Ages in minutes sort as 5, 10, 20, 30, which gives e1, s1, e2, same. The id "same" comes
    // from both sides and is kept once, with the saved title.
    finish(pages.engineHistory[0], QList<ActivityEvent>{event("e1", 5, "engine"), event("same", 30, "engine"), event("e2", 20, "engine")});

    EXPECT_EQ(idsOf(*store->activity()), (QStringList{"e1", "s1", "e2", "same"}));
    EXPECT_EQ(store->activity()->last().title, QStringLiteral("saved"));
    EXPECT_EQ(merged.value(), std::optional(*store->activity()));
    EXPECT_FALSE(store->activityLoading());
    EXPECT_EQ(loading.count(), 2);
    // Only the activity log writes the history file.
    EXPECT_EQ(idsOf(*Persistence::load<QList<ActivityEvent>>(ActivityLog::cacheKey, Persistence::noMaxAge)),
              (QStringList{"s1", "same"}));
}

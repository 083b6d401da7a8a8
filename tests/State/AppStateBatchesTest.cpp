#include "State/PageStoreFixture.h"

#include "Formatters/Formatters.h"
#include "Support/QtPrinters.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class LargeFileBatch : public PageStoreFixture {
protected:
    QList<LargeFile> three() const
    {
        return {largeFile("Videos/a.mkv", 3'000'000'000), largeFile("Documents/b.iso", 2'000'000'000),
                largeFile("Downloads/c.zip", 1'000'000'000)};
    }
    // A store whose large-files list has been loaded with `files`.
    std::unique_ptr<AppState> loaded(const QList<LargeFile>& files)
    {
        auto store = makeStore();
        store->largeFilesIfNeeded();
        finish(pages.largeScans.back().result, files);
        return store;
    }
    // Runs a batch whose service gives `outcome`.
    void trash(AppState& store, const QList<LargeFile>& files, const LargeFilesService::BatchOutcome& outcome)
    {
        store.trashLargeFiles(files);
        ASSERT_FALSE(pages.largeTrashes.empty());
        finish(pages.largeTrashes.back().result, outcome);
    }
    void undo(AppState& store)
    {
        ASSERT_TRUE(store.toast() && store.toast()->action);
        store.runToastAction();
        services.runPending();
    }
    static QString toastText(const AppState& store) { return store.toast() ? store.toast()->text : QStringLiteral("(none)"); }
    static QString bytes(qint64 value) { return Formatters::bytes(value, 1); }
};

}  // namespace

TEST_F(LargeFileBatch, ProgressListActivityAndAnUndoToast)
{
    const QList<LargeFile> files = three();
    auto store = loaded(files);
    const auto done = store->trashLargeFiles(files);
    EXPECT_TRUE(store->largeFilesTrashing());
    EXPECT_EQ(store->largeFilesTrashProgress(), 0.0);
    ASSERT_EQ(pages.largeTrashes.size(), 1u);
    EXPECT_EQ(pages.largeTrashes[0].files, files);
    pages.largeTrashes[0].progress(1.0 / 3);
    pages.largeTrashes[0].progress(2.0 / 3);
    EXPECT_EQ(store->largeFilesTrashProgress(), 2.0 / 3);

    finish(pages.largeTrashes[0].result, batchFor(files, {files[1].id}));
    EXPECT_TRUE(done.isReady());
    EXPECT_FALSE(store->largeFilesTrashing());
    EXPECT_EQ(store->largeFilesTrashProgress(), 2.0 / 3);  // the last fraction stays
    EXPECT_EQ(idsOf(*store->largeFiles()), QStringList{files[1].id});
    EXPECT_EQ(idsOf(*Persistence::load<QList<LargeFile>>(QStringLiteral("largeFiles"), 60)), QStringList{files[1].id});

    const ActivityEvent& entry = store->activity()->first();
    EXPECT_EQ(entry.title, QStringLiteral("Removed large files"));
    EXPECT_EQ(entry.subtitle, QStringLiteral("a.mkv + 1 more · ") + bytes(4'000'000'000));
    EXPECT_EQ(entry.icon, TkIcon::trash);
    EXPECT_EQ(entry.bytesFreed, std::optional<qint64>(4'000'000'000));

    EXPECT_EQ(toastText(*store), QStringLiteral("2 moved to Trash · 1 kept"));
    EXPECT_EQ(store->toast()->icon, QStringLiteral("trash"));
    EXPECT_EQ(store->toast()->duration, 8.0);
    ASSERT_TRUE(store->toast()->action);
    EXPECT_EQ(store->toast()->action->label, QStringLiteral("Undo"));
}

TEST_F(LargeFileBatch, OneFileReadsInTheSingular)
{
    auto store = loaded(three());
    trash(*store, {three()[2]}, batchFor({three()[2]}));
    EXPECT_EQ(toastText(*store), QStringLiteral("1 file moved to Trash · ") + bytes(1'000'000'000));
    EXPECT_EQ(store->activity()->first().subtitle, QStringLiteral("c.zip · ") + bytes(1'000'000'000));
    trash(*store, three().first(2), batchFor(three().first(2)));
    EXPECT_EQ(toastText(*store), QStringLiteral("2 files moved to Trash · ") + bytes(5'000'000'000));
}

TEST_F(LargeFileBatch, NothingToDoChangesNothing)
{
    auto store = loaded(three());
    store->trashLargeFiles({});
    EXPECT_FALSE(store->largeFilesTrashing());
    store->trashLargeFiles({three()[0]});
    store->trashLargeFiles({three()[1]});  // while the first runs
    EXPECT_EQ(pages.largeTrashes.size(), 1u);
    EXPECT_FALSE(store->toast());
}

TEST_F(LargeFileBatch, EverythingRefusedKeepsTheListAndTheHistory)
{
    const QList<LargeFile> files = three();
    auto store = loaded(files);
    const qsizetype entries = store->activity()->size();
    QSet<QString> all;
    for (const LargeFile& f : files)
        all << f.id;
    trash(*store, files, batchFor(files, all));
    EXPECT_EQ(store->largeFiles(), std::optional(files));
    EXPECT_EQ(store->activity()->size(), entries);
    EXPECT_EQ(toastText(*store), QStringLiteral("Couldn't remove 3 files"));
    EXPECT_EQ(store->toast()->icon, QStringLiteral("exclamationmark.triangle.fill"));
    EXPECT_EQ(store->toast()->duration, 2.4);
    EXPECT_FALSE(store->toast()->action);
}

TEST_F(LargeFileBatch, UndoPutsTheFilesBackInSizeOrder)
{
    struct Case {
        const char* name;
        QSet<qsizetype> emptied;  // indexes of the files gone from the Trash
        QStringList back;         // ids shown afterwards
        const char* toast;
    };
    const QList<LargeFile> files = three();
    const Case cases[] = {
        {"all back", {}, {files[0].id, files[1].id, files[2].id}, "Restored"},
        {"one emptied", {0}, {files[1].id, files[2].id}, "Partially restored — some items were already emptied"},
        {"none back", {0, 2}, {files[1].id}, "Partially restored — some items were already emptied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        junk.missingFromTrash.clear();
        for (qsizetype i : c.emptied)
            junk.missingFromTrash << files[i].id;
        auto store = loaded(files);
        // Two of three moved; the middle one stayed in the list all along.
        trash(*store, files, batchFor(files, {files[1].id}));
        undo(*store);

        EXPECT_EQ(idsOf(*store->largeFiles()), c.back);
        EXPECT_EQ(idsOf(*Persistence::load<QList<LargeFile>>(QStringLiteral("largeFiles"), 60)), c.back);
        qint64 restored = 0;
        for (qsizetype i : {0, 2})
            if (!c.emptied.contains(i))
                restored += files[i].sizeBytes;
        const qint64 count = 2 - c.emptied.size();
        const ActivityEvent& entry = store->activity()->first();
        EXPECT_EQ(entry.title, QStringLiteral("Restored files"));
        EXPECT_EQ(entry.subtitle, L10n::formatPlural("%1$lld items · %2$@", count, count, bytes(restored)));
        EXPECT_EQ(entry.icon, TkIcon::sparkles);
        EXPECT_EQ(entry.bytesFreed, std::optional<qint64>(-restored));
        EXPECT_EQ(toastText(*store), QString::fromUtf8(c.toast));
        EXPECT_EQ(store->toast()->icon, QStringLiteral("arrow.uturn.backward.circle.fill"));
        EXPECT_EQ(store->toast()->duration, 2.4);
        EXPECT_FALSE(store->toast()->action);
    }
}

TEST_F(LargeFileBatch, UndoLeavesAListThatIsNotLoadedUnloaded)
{
    const QList<LargeFile> files = three();
    auto store = loaded(files);
    trash(*store, files, batchFor(files));
    ASSERT_TRUE(store->toast() && store->toast()->action);
    const AppState::Toast offered = *store->toast();
    store->resetAllSettings();
    store->setToast(offered);  // the Undo offered before the reset
    undo(*store);

    EXPECT_FALSE(store->largeFiles());
    EXPECT_FALSE(Persistence::load<QList<LargeFile>>(QStringLiteral("largeFiles"), Persistence::noMaxAge));
    EXPECT_EQ(junk.restored.size(), 3);
    EXPECT_EQ(store->activity()->first().title, QStringLiteral("Restored files"));
    EXPECT_EQ(toastText(*store), QStringLiteral("Restored"));

    // The next visit scans, so the page shows every file and not only the restored ones.
    store->largeFilesIfNeeded();
    EXPECT_EQ(pages.largeScans.size(), 2u);
}

TEST_F(LargeFileBatch, ABatchWithoutALoadedListStillRecordsAndOffersUndo)
{
    auto store = makeStore();
    trash(*store, three(), batchFor(three()));
    EXPECT_FALSE(store->largeFiles());
    EXPECT_EQ(store->activity()->first().title, QStringLiteral("Removed large files"));
    EXPECT_TRUE(store->toast() && store->toast()->action);
}

namespace {

class DevClean : public PageStoreFixture {
protected:
    // Two projects: one with two folders, one with one.
    std::unique_ptr<AppState> scanned()
    {
        auto store = makeStore();
        store->devProjectsIfNeeded();
        finish(pages.devScans.back().result, QList<DevProject>{site(), crate()});
        return store;
    }
    DevProject site() const { return project(home.path("Code/site"), {{"node_modules", 500}, {".next", 200}}); }
    DevProject crate() const { return project(home.path("Code/crate"), {{"target", 900}}); }
    static QString folder(const DevProject& p, qsizetype i) { return p.cleanables[i].id; }
};

}  // namespace

TEST_F(DevClean, CleansTheTickedFoldersAndDropsThemFromTheList)
{
    auto store = scanned();
    QSignalSpy selectedBytes(store.get(), &AppState::devSelectedBytesChanged);
    store->setDevCleanableSelected(folder(site(), 0), true);
    store->setDevCleanableSelected(folder(crate(), 0), true);
    store->setDevCleanableSelected(QStringLiteral("no such folder"), true);
    EXPECT_EQ(store->devSelectedBytes(), 1400);
    EXPECT_EQ(selectedBytes.count(), 2);

    const auto done = store->cleanSelectedDevCleanables();
    EXPECT_TRUE(store->devCleaning());
    ASSERT_EQ(pages.devCleans.size(), 1u);
    EXPECT_EQ(pages.devCleans[0].folders, (QList<DevCleanable>{site().cleanables[0], crate().cleanables[0]}));
    const auto meanwhile = store->cleanSelectedDevCleanables();  // one clean at a time
    services.runPending();
    EXPECT_EQ(meanwhile.value(), std::optional(DevProjectsService::CleanOutcome{0, 0}));
    EXPECT_EQ(pages.devCleans.size(), 1u);

    // The service skipped one folder; it leaves the list all the same.
    finish(pages.devCleans[0].result, DevProjectsService::CleanOutcome{500, 1});
    EXPECT_EQ(done.value(), std::optional(DevProjectsService::CleanOutcome{500, 1}));
    EXPECT_FALSE(store->devCleaning());
    ASSERT_EQ(idsOf(*store->devProjects()), QStringList{site().id});
    const DevProject& left = store->devProjects()->first();
    EXPECT_EQ(left.cleanables, QList<DevCleanable>{site().cleanables[1]});
    EXPECT_EQ(left.totalCleanableBytes, 200);
    EXPECT_EQ(left.name, site().name);
    EXPECT_EQ(store->devSelected(), QSet<QString>{QStringLiteral("no such folder")});
    EXPECT_EQ(store->devSelectedBytes(), 0);
    EXPECT_EQ(Persistence::load<QList<DevProject>>(QStringLiteral("devProjects"), 60), store->devProjects());
    EXPECT_FALSE(store->toast());
}

TEST_F(DevClean, NothingToDoGivesZeroAndCallsNothing)
{
    struct Case {
        const char* name;
        bool loaded;
        QSet<QString> selected;
    };
    const Case cases[] = {
        {"nothing selected", true, {}},
        {"no list", false, {QStringLiteral("x")}},
        {"ids of no folder", true, {QStringLiteral("x")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = c.loaded ? scanned() : makeStore();
        store->setDevSelected(c.selected);
        const auto done = store->cleanSelectedDevCleanables();
        services.runPending();
        EXPECT_EQ(done.value(), std::optional(DevProjectsService::CleanOutcome{0, 0}));
        EXPECT_FALSE(store->devCleaning());
        EXPECT_TRUE(pages.devCleans.empty());
        EXPECT_EQ(store->devSelected(), c.selected);
    }
}

TEST_F(DevClean, AScanThatEndsDuringTheCleanIsKept)
{
    auto store = scanned();
    store->setDevSelected({folder(site(), 0), folder(site(), 1)});
    store->cleanSelectedDevCleanables();
    store->devProjectsIfNeeded(true);
    const DevProject fresh = project(home.path("Code/fresh"), {{"node_modules", 50}});
    finish(pages.devScans.back().result, QList<DevProject>{site(), fresh, crate()});

    finish(pages.devCleans.back().result, DevProjectsService::CleanOutcome{700, 0});
    EXPECT_EQ(idsOf(*store->devProjects()), (QStringList{fresh.id, crate().id}));
    EXPECT_TRUE(store->devSelected().isEmpty());
    EXPECT_EQ(idsOf(*Persistence::load<QList<DevProject>>(QStringLiteral("devProjects"), 60)), (QStringList{fresh.id, crate().id}));
}

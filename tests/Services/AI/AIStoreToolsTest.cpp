/*
 * Runs the tools that answer from the app's store or from the disk, and compares the JSON they
 * return with values worked out by hand. The fixture gives each test a temporary home, a
 * FakeToolStore and an Environment that points at that store, so a test fills the store first and
 * then runs a tool through runTool. Setting store.absent stands for having no store, where the
 * tools answer with a placeholder or an empty array. The volume, space and large file tests
 * measure the real disk, so they check key sets, order and lower bounds instead of exact sizes.
 */
#include "Services/AI/ToolHarness.h"
#include "Services/DunlinService.h"
#include "Support/TempHome.h"

using namespace AITools;

namespace {

QDateTime at(const char* iso)
{
    // The Z at the end of the strings used here makes the result UTC, so it compares equal to the
    // "...Z" text the tools write back.
    return QDateTime::fromString(QLatin1String(iso), Qt::ISODate);
}

// The three parts add up to the whole: app("Exact", 500'000'000, ...) gets 499'999'990 + 6 + 4. A
// size below 10 would make appBytes negative; the update test passes exactly 10, which gives 0.
AppEntry app(const char* name, qint64 size, const char* bundle, const char* version, std::optional<QDateTime> lastUsed = {})
{
    AppEntry entry;
    // The id doubles as the path on disk, and the url is built from it, so a tool's "path" can be
    // predicted from the name alone.
    entry.id = QStringLiteral("/opt/%1").arg(name);
    entry.name = QLatin1String(name);
    entry.sizeBytes = size;
    entry.appBytes = size - 10;
    entry.supportBytes = 6;
    entry.cacheBytes = 4;
    entry.bundleID = QLatin1String(bundle);
    entry.version = QLatin1String(version);
    entry.lastUsed = lastUsed;
    entry.url = QUrl::fromLocalFile(entry.id);
    return entry;
}

// Folder paths hang off the project's path, so "web" with "node_modules" becomes
// /src/web/node_modules. The ids are those same local paths, and each folder gets the fixed
// itemCount that the expected JSON repeats.
DevProject project(const char* name, DevStack stack, QList<std::pair<const char*, qint64>> folders)
{
    DevProject p;
    p.path = QUrl::fromLocalFile(QStringLiteral("/src/%1").arg(name));
    p.id = p.path.toLocalFile();
    p.name = QLatin1String(name);
    p.stack = stack;
    for (const auto& [folder, size] : folders) {
        DevCleanable c;
        c.path = QUrl::fromLocalFile(p.id + "/" + folder);
        c.id = c.path.toLocalFile();
        c.name = QLatin1String(folder);
        c.sizeBytes = size;
        c.itemCount = 3;
        p.cleanables << c;
    }
    return p;
}

class StoreTools : public testing::Test {
protected:
    TempHome home;
    FakeToolStore store;
    // Holds a pointer to store, so it is declared after it: members are destroyed in reverse
    // order, and the pointer goes before what it points at.
    Environment environment{std::make_shared<QtExecutor>(), &store};
};

}  // namespace

TEST_F(StoreTools, StorageSummaryCopiesTheStoreOrThePlaceholder)
{
    // Used is set above total on purpose: the free space would be 100 - 150 = -50, and the answer
    // has to be 0.
    store.summary = {100, 150, 7, 1, 2, 3, 4};
    const QJsonObject summary = runTool(storageSummaryTool(environment)).object();
    EXPECT_EQ(summary, (QJsonObject{{"totalBytes", 100}, {"usedBytes", 150}, {"freeBytes", 0}, {"cleanableBytes", 7},
                                    {"systemBytes", 1}, {"appsBytes", 2}, {"mediaBytes", 3}, {"documentsBytes", 4}}));
    store.absent = true;
    // The array input takes the place of an argument object; the tool has no arguments to read, so
    // it must not matter.
    const QJsonObject placeholder = runTool(storageSummaryTool(environment), QJsonArray{1}).object();
    EXPECT_EQ(placeholder["totalBytes"].toDouble(), 512e9);
    // Written as the same subtraction of doubles, so exact equality holds; the value is 150.2e9.
    EXPECT_EQ(placeholder["freeBytes"].toDouble(), 512e9 - 361.8e9);
    // A null store pointer has to give the very same answer as a store that reports itself absent.
    EXPECT_EQ(runTool(storageSummaryTool({environment.executor, nullptr})).object(), placeholder);
}

TEST_F(StoreTools, RecentActivityNewestFirstWithinTheLimit)
{
    // The dates step back a day at a time, so event 0 (1 March) is the newest and event 2 (27
    // February) the oldest.
    for (int i = 0; i < 3; ++i) {
        ActivityEvent event;
        event.id = QString::number(i);
        event.title = QStringLiteral("Cleaned %1").arg(i);
        event.subtitle = QStringLiteral("sub");
        event.date = at("2025-03-01T08:30:00Z").addDays(-i);
        // Event 1 keeps bytesFreed unset, while the others get 1000 and 3000.
        if (i != 1)
            event.bytesFreed = 1000 * (i + 1);
        store.events << event;
    }
    const QJsonArray events = runTool(recentActivityTool(environment), QJsonObject{{"limit", 5}}).array();
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events[0].toObject(), (QJsonObject{{"id", "0"}, {"title", "Cleaned 0"}, {"subtitle", "sub"},
                                                 {"date", "2025-03-01T08:30:00Z"}, {"bytesFreed", 1000}}));
    // An unknown amount is written as an explicit null. Leaving the key out would fail here, since
    // Qt reads a missing key as undefined and isNull() is false for that.
    EXPECT_TRUE(events[1]["bytesFreed"].isNull());
    // A limit of 0 is raised to 1 and does not mean "none" or "no limit".
    EXPECT_EQ(runTool(recentActivityTool(environment), QJsonObject{{"limit", 0}}).array().size(), 1);
    store.absent = true;
    EXPECT_EQ(runTool(recentActivityTool(environment)).array(), QJsonArray());
}

TEST_F(StoreTools, AppUpdatesListOnlyNewerVersionsOfInstalledApps)
{
    EXPECT_EQ(runTool(appUpdatesTool(environment)).array(), QJsonArray());
    store.apps = {app("Editor", 10, "org.editor", "1.9"), app("Same", 10, "org.same", "2.0.0"), app("Old", 10, "org.old", "3.1")};
    // Versions compare part by part as numbers: 1.10 is newer than 1.9 although it sorts lower as
    // text. 2.0 equals the installed 2.0.0, 3.0 is older than 3.1, and org.gone has no installed
    // app, so one update of four is left.
    store.updates = {{"org.editor", {"1.10", 1}}, {"org.same", {"2.0", 2}}, {"org.old", {"3.0", 3}}, {"org.gone", {"9", 4}}};
    const QJsonArray updates = runTool(appUpdatesTool(environment)).array();
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates[0].toObject(), (QJsonObject{{"name", "Editor"}, {"bundleID", "org.editor"}, {"currentVersion", "1.9"},
                                                  {"latestVersion", "1.10"}, {"path", "/opt/Editor"}}));
    store.absent = true;
    EXPECT_EQ(runTool(appUpdatesTool(environment)).array(), QJsonArray());
}

TEST_F(StoreTools, ApplicationsLargestFirstStableWithMinimumAndLimit)
{
    EXPECT_EQ(runTool(applicationsTool(environment)).array(), QJsonArray());
    store.apps = {app("Small", 100'000'000, "a", "1"), app("Exact", 500'000'000, "b", "1", at("2025-01-02T03:04:05Z")),
                  app("Twin1", 700'000'000, "c", "1"), app("Twin2", 700'000'000, "d", "1")};
    // The twins tie at 700'000'000 and must keep the order the store holds them in, which takes a
    // stable sort.
    EXPECT_EQ(names(runTool(applicationsTool(environment)).array()), (QStringList{"Twin1", "Twin2", "Exact", "Small"}));
    EXPECT_EQ(names(runTool(applicationsTool(environment), QJsonObject{{"limit", 0}}).array()), QStringList{"Twin1"});
    EXPECT_EQ(runTool(applicationsTool(environment), QJsonObject{{"minSizeMB", 0.5}}).array().size(), 4);
    // A megabyte is 1'000'000 bytes here and the minimum is inclusive, so the app of exactly
    // 500'000'000 bytes stays in and only Small drops out.
    const QJsonArray big = runTool(applicationsTool(environment), QJsonObject{{"minSizeMB", 500}}).array();
    EXPECT_EQ(names(big), (QStringList{"Twin1", "Twin2", "Exact"}));
    EXPECT_EQ(big[2].toObject(), (QJsonObject{{"name", "Exact"}, {"path", "/opt/Exact"}, {"sizeBytes", 500'000'000},
                                              {"appBytes", 499'999'990}, {"supportBytes", 6}, {"cacheBytes", 4},
                                              {"bundleID", "b"}, {"version", "1"}, {"lastUsed", "2025-01-02T03:04:05Z"}}));
    EXPECT_TRUE(big[0]["lastUsed"].isNull());
}

TEST_F(StoreTools, DevCleanablesFilterSortAndLoadOnce)
{
    // This is what the fake store hands over when a load runs; store.projects is left alone, so at
    // first nothing is held.
    store.loadedProjects = {project("web", DevStack::node, {{"node_modules", 300}, {".next", 50}}),
                            project("crate", DevStack::rust, {{"target", 300}}),
                            project("tool", DevStack::python, {{".venv", 900}, {"__pycache__", 5}})};
    // No projects held: the load runs, once.
    const QJsonArray all = runTool(devCleanablesTool(environment)).array();
    EXPECT_EQ(store.loads, 1);
    // The folders of all projects are put in one list by size: 900, 300, 300, 50, 5. The two of
    // 300 bytes keep the order of their projects, web before crate.
    EXPECT_EQ(names(all), (QStringList{".venv", "node_modules", "target", ".next", "__pycache__"}));
    EXPECT_EQ(all[1].toObject(), (QJsonObject{{"path", "/src/web/node_modules"}, {"name", "node_modules"}, {"sizeBytes", 300},
                                              {"itemCount", 3}, {"project", "web"}, {"projectPath", "/src/web"}, {"stack", "node"}}));
    // The second call must answer from the projects the first one loaded, so the count of loads
    // stays at 1.
    runTool(devCleanablesTool(environment));
    EXPECT_EQ(store.loads, 1);

    struct Case {
        const char* name;
        QJsonObject input;
        QStringList expected;
    };
    // Filters ignore case, and one that matches nothing gives an empty list, not the full one. An
    // empty nameContains also matches nothing, whereas one of the wrong type counts as not given:
    // with 3 and a limit of 1, the largest folder .venv comes back.
    const std::vector<Case> cases{
        {"stack in capitals", {{"stack", "Rust"}}, {"target"}},
        {"unknown stack", {{"stack", "cobol"}}, {}},
        {"name in capitals", {{"nameContains", "MODULES"}}, {"node_modules"}},
        {"empty name filter", {{"nameContains", ""}}, {}},
        {"a name of another type", {{"nameContains", 3}, {"limit", 1}}, {".venv"}},
        {"minimum", {{"minSizeMB", 0}, {"limit", 2}}, {".venv", "node_modules"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(runTool(devCleanablesTool(environment), c.input).array()), c.expected) << c.name;
    store.absent = true;
    EXPECT_EQ(runTool(devCleanablesTool(environment)).array(), QJsonArray());
}

TEST_F(StoreTools, AnEmptyHeldListStartsNoLoad)
{
    // Holding an empty list differs from holding none: it is already an answer. The project in
    // loadedProjects is bait, as node_modules would appear in the result if a load ran after all.
    store.projects = QList<DevProject>();
    store.loadedProjects = {project("web", DevStack::node, {{"node_modules", 300}})};
    EXPECT_EQ(runTool(devCleanablesTool(environment)).array(), QJsonArray());
    EXPECT_EQ(store.loads, 0);
}

TEST_F(StoreTools, ScanCategoriesListFortyItemsAndSumThemAll)
{
    EXPECT_EQ(runTool(scanCategoriesTool(environment)).array(), QJsonArray());
    JunkCategory big{QStringLiteral("User app cache"), {}};
    // A hundred items of 10 bytes: the totals must count them all (100 items, 1000 bytes) although
    // only the first 40 are listed as entries.
    for (int i = 0; i < 100; ++i) {
        JunkItem item;
        item.path = QUrl::fromLocalFile(QStringLiteral("/c/%1").arg(i));
        item.name = QString::number(i);
        item.category = big.id;
        item.sizeBytes = 10;
        item.fileCount = 2;
        big.items << item;
    }
    store.categories = {big, JunkCategory{QStringLiteral("Something new"), {}}};
    const QJsonArray categories = runTool(scanCategoriesTool(environment), QJsonObject{{"x", 1}}).array();
    ASSERT_EQ(categories.size(), 2);
    const QJsonObject first = categories[0].toObject();
    // QJsonObject keeps its keys sorted, so the expected names are in alphabetical order.
    EXPECT_EQ(keys(first), (QStringList{"description", "entries", "id", "items", "label", "sizeBytes", "startsUnticked"}));
    EXPECT_EQ(first["items"].toInt(), 100);
    EXPECT_EQ(first["sizeBytes"].toInt(), 1000);
    const QJsonArray entries = first["entries"].toArray();
    ASSERT_EQ(entries.size(), 40);
    EXPECT_EQ(entries[0].toObject(), (QJsonObject{{"path", "/c/0"}, {"name", "0"}, {"sizeBytes", 10}, {"fileCount", 2}}));
    EXPECT_EQ(entries[39]["name"], QLatin1String("39"));
    EXPECT_EQ(categories[1]["label"], QLatin1String("Something new"));  // an unknown section keeps its title
    EXPECT_EQ(categories[1]["items"].toInt(), 0);
    EXPECT_TRUE(categories[1]["entries"].toArray().isEmpty());
}

TEST_F(StoreTools, MountedVolumesAndSpaceOverviewMeasureTheDisk)
{
    // The mounts are those of the machine running the test, so only the shape of an entry and
    // relations within it can be checked.
    const QJsonArray volumes = runTool(mountedVolumesTool(), QJsonObject{{"ignored", 1}}).array();
    ASSERT_FALSE(volumes.isEmpty());
    EXPECT_EQ(keys(volumes[0].toObject()), (QStringList{"availableBytes", "filesystem", "isInternal", "isRemovable", "isRoot",
                                                        "name", "path", "totalBytes", "usedBytes"}));
    for (const QJsonValue& v : volumes) {
        EXPECT_EQ(v["isRoot"].toBool(), v["path"] == QLatin1String("/"));
        EXPECT_GE(v["usedBytes"].toDouble(), 0);
    }

    // Gives the home folder a known least size, which the sizeBytes check below relies on.
    allocate(home.path("Downloads/a.bin"), 3'000'000);
    const QJsonArray overview = runTool(spaceOverviewTool(environment)).array();
    ASSERT_FALSE(overview.isEmpty());
    EXPECT_EQ(overview[0]["path"], home.home());  // the home folder holds everything else here
    const auto locations = DunlinService::overviewLocations();
    // Each location is listed, whatever its size, so the counts must agree.
    ASSERT_EQ(overview.size(), locations.size());
    EXPECT_EQ(overview[0]["name"], locations[0].name);  // the explorer's own name for it
    EXPECT_GE(overview[0]["sizeBytes"].toDouble(), 3'000'000);
    // Compares neighbours from the second entry on; equal sizes are allowed.
    for (qsizetype i = 1; i < overview.size(); ++i)
        EXPECT_GE(overview[i - 1]["sizeBytes"].toDouble(), overview[i]["sizeBytes"].toDouble());

    // A cancelled turn stops each du it would wait for (what a du finished first still printed
    // may count); the tool still answers with every location.
    std::stop_source cancelled;
    // The stop is requested before the tool starts, so its token is already set when the first du
    // would be waited for.
    cancelled.request_stop();
    const QJsonArray stopped = runTool(spaceOverviewTool({environment.executor, &store, cancelled.get_token()})).array();
    EXPECT_EQ(stopped.size(), overview.size());
}

TEST_F(StoreTools, LargeFilesScanTheDiskEachCall)
{
    // With the temporary home still empty, the scan finds nothing. The same tool finds the file
    // added later, which shows that the empty answer was not kept.
    const ToolAnswer answer = runTool(largeFilesTool(), QJsonObject{{"limit", 500}});
    EXPECT_FALSE(answer.immediate);
    EXPECT_EQ(answer.array(), QJsonArray());

    // Blocks given once outside the home folder; the file found is a hard link to them.
    const QString blob = home.root() + "/blob";
    const int fd = open(QFile::encodeName(blob).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    // fallocate reserves 600 MB of blocks without writing them, so the file really takes up that
    // space but is quick to make. The test of fd comes first, so a failed open never reaches the
    // call.
    const bool allocated = fd >= 0 && fallocate(fd, 0, 0, 600'000'000) == 0;
    close(fd);
    // The skip returns from the test, so it comes after the close; otherwise the descriptor would
    // stay open.
    if (!allocated)
        GTEST_SKIP() << "this file system cannot allocate without writing";
    home.mkdir("Downloads");
    // A hard link works only within one file system, which is why the blob sits under the
    // temporary root and not elsewhere.
    ASSERT_EQ(link(QFile::encodeName(blob).constData(), QFile::encodeName(home.path("Downloads/disk.iso")).constData()), 0);
    // The limit is a string, which does not count as a number; the tool must still answer as if no
    // limit had been given.
    const QJsonArray files = runTool(largeFilesTool(), QJsonObject{{"limit", "3"}}).array();
    ASSERT_EQ(files.size(), 1);
    const QJsonObject file = files[0].toObject();
    EXPECT_EQ(keys(file), (QStringList{"folder", "kind", "modified", "name", "path", "sizeBytes"}));
    EXPECT_EQ(file["path"], home.path("Downloads/disk.iso"));
    EXPECT_EQ(file["name"], QLatin1String("disk.iso"));
    EXPECT_EQ(file["kind"], QLatin1String("diskImage"));
    EXPECT_EQ(file["folder"], QLatin1String("Downloads"));
    // A lower bound, because the file system may round the allocated size up to whole blocks.
    EXPECT_GE(file["sizeBytes"].toDouble(), 600'000'000);
}

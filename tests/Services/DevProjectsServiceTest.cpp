/*
 * Tests the search for project folders with regenerable contents and the moving of those contents
 * to the Trash. The fixture builds real folder trees in a temporary home. Its scan and clean
 * helpers start the work on a manual executor, run the executor until nothing is left and then
 * read the result. What scan finds can be handed to clean, or a test builds the entries by hand to
 * name things a scan would not list. Both helpers append their progress to one list, so a test
 * that checks progress after an earlier call clears it first.
 */
#include "Async/ManualExecutor.h"
#include "Services/AllocatedSize.h"
#include "Services/DevProjectsService.h"
#include "Services/FS.h"
#include "Services/RawPath.h"
#include "Support/MountNamespace.h"
#include "Support/TempHome.h"
#include "Support/TrashedRecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace DevProjectsService {
// Stands in the namespace of CleanOutcome because gtest finds PrintTo through the type of its
// argument; in the unnamed namespace below it would not be found.
inline void PrintTo(const CleanOutcome& o, std::ostream* os) { *os << "{freed " << o.freed << ", skipped " << o.skipped << "}"; }
}  // namespace DevProjectsService

namespace {

using DevProjectsService::CleanOutcome;

class DevProjects : public testing::Test {
protected:
    // A project folder with its marker and, for each regenerable folder, one file of `bytes`.
    QString project(const QString& relative, const QStringList& markers, const QStringList& folders, int bytes = 5000)
    {
        // Markers get the same "{}" whatever their format, so these tests rest on the marker's
        // name and not on its contents.
        for (const QString& marker : markers)
            home.write(relative + QLatin1Char('/') + marker, "{}");
        for (const QString& folder : folders)
            home.write(relative + QLatin1Char('/') + folder + QStringLiteral("/blob"), QByteArray(bytes, 'x'));
        // The absolute path, which is also the id a scan gives the project, so tests can compare
        // the two directly.
        return home.path(relative);
    }

    // No roots and an empty list differ: nullopt lets the service take its default roots, while an
    // empty list searches nothing.
    QList<DevProject> scan(std::optional<QStringList> roots = std::nullopt, int maxDepth = 6)
    {
        auto result = DevProjectsService::scan(executor, std::move(roots), maxDepth, [this](double f) { fractions << f; });
        // Work waits in the executor until this call. Afterwards the result has to be ready, which
        // shows that no step was left on another thread.
        executor->runAll();
        EXPECT_TRUE(result.isReady());
        return result.value().value_or(QList<DevProject>{});
    }

    CleanOutcome clean(const QList<DevCleanable>& cleanables)
    {
        auto result = DevProjectsService::clean(executor, cleanables, [this](double f) { fractions << f; });
        executor->runAll();
        EXPECT_TRUE(result.isReady());
        return result.value().value_or(CleanOutcome{});
    }

    static QStringList namesOf(const DevProject& project)
    {
        QStringList names;
        for (const DevCleanable& c : project.cleanables)
            names << c.name;
        return names;
    }

    static QStringList idsOf(const QList<DevProject>& projects)
    {
        QStringList ids;
        for (const DevProject& p : projects)
            ids << p.id;
        return ids;
    }

    // Builds an entry without looking at the disk, so it can name a folder that is missing, linked
    // or not regenerable. Its size of 1000 is made up, and tests using it expect 0 bytes freed.
    DevCleanable cleanable(const QString& relative, const QString& name) const
    {
        const QString path = home.path(relative);
        return {path, QUrl::fromLocalFile(path), name, 1000, 1};
    }

    TempHome home;
    std::shared_ptr<ManualExecutor> executor = std::make_shared<ManualExecutor>();
    // Grows across calls to scan and clean within one test; each test starts with a new fixture
    // and an empty list.
    QList<double> fractions;
};

}  // namespace

TEST_F(DevProjects, FindsAProjectWithinTheDepthLimit)
{
    const QString found = project(QStringLiteral("Projects/a/b/web"), {"package.json"}, {"node_modules"}, 3'000'000);
    // Counted from the root Projects, "web" is three levels down and found, while "too-deep" is
    // seven down and past the default limit of six.
    project(QStringLiteral("Projects/1/2/3/4/5/6/too-deep"), {"package.json"}, {"node_modules"});
    const QList<DevProject> projects = scan();
    ASSERT_EQ(projects.size(), 1);
    const DevProject& web = projects.front();
    EXPECT_EQ(web.id, found);
    EXPECT_EQ(web.path, QUrl::fromLocalFile(found));
    EXPECT_EQ(web.name, QStringLiteral("web"));
    EXPECT_EQ(web.stack, DevStack::node);
    ASSERT_EQ(namesOf(web), QStringList{"node_modules"});
    const DevCleanable& modules = web.cleanables.front();
    EXPECT_EQ(modules.id, found + QStringLiteral("/node_modules"));
    // The size is the space taken on disk, not the length of the file, and the folder's own entry
    // is not added. The check below allows for rounding up to whole blocks.
    EXPECT_EQ(modules.sizeBytes, allocatedSize(found + QStringLiteral("/node_modules/blob")));
    EXPECT_GE(modules.sizeBytes, 3'000'000);
    EXPECT_EQ(modules.itemCount, 1);
    EXPECT_EQ(web.totalCleanableBytes, modules.sizeBytes);
    // Compared in whole seconds, so a difference in the fractions does not matter. The time is
    // that of the project folder itself.
    EXPECT_EQ(web.lastModified.toSecsSinceEpoch(), QFileInfo(found).lastModified().toSecsSinceEpoch());
    EXPECT_EQ(fractions, QList<double>{1.0});

    // Six levels below the root are examined, seven are not.
    EXPECT_EQ(scan(QStringList{home.path(QStringLiteral("Projects/1"))}).size(), 1);
    EXPECT_EQ(scan(QStringList{home.path(QStringLiteral("Projects"))}, 2).size(), 0);
    EXPECT_EQ(scan(QStringList{home.path(QStringLiteral("Projects"))}, 3).size(), 1);
}

TEST_F(DevProjects, EveryStackByItsMarkers)
{
    // One row per marker, each with a folder its ecosystem can make again. Some names serve
    // several ecosystems, such as "target" for rust and java or "vendor" for go and php, so the
    // marker has to decide the stack.
    const struct {
        const char* marker;
        const char* folder;
        DevStack stack;
    } cases[] = {
        {"package.json", ".svelte-kit", DevStack::node},      {"Cargo.toml", "target", DevStack::rust},
        {"pyproject.toml", ".venv", DevStack::python},        {"setup.py", "__pycache__", DevStack::python},
        {"requirements.txt", "venv", DevStack::python},       {"Pipfile", ".tox", DevStack::python},
        {"poetry.lock", ".ipynb_checkpoints", DevStack::python}, {"Gemfile", "tmp/cache", DevStack::ruby},
        {"pom.xml", "target", DevStack::java},                {"build.gradle", ".gradle", DevStack::java},
        {"build.gradle.kts", "out", DevStack::java},          {"settings.gradle", "build", DevStack::java},
        {"settings.gradle.kts", "build", DevStack::java},     {"go.mod", "vendor", DevStack::go},
        {"Package.swift", ".build", DevStack::swift},         {"Package.swift", "Pods", DevStack::swift},
        {"composer.json", "vendor", DevStack::php},
    };
    int i = 0;
    for (const auto& c : cases)
        project(QStringLiteral("Code/p%1").arg(i++), {c.marker}, {c.folder});
    home.write(QStringLiteral("Code/lower/package.JSON"));  // names are case-sensitive
    home.write(QStringLiteral("Code/lower/node_modules/x"), "x");
    const QList<DevProject> projects = scan();
    // Also shows that "lower" was not found, since its folder was not counted in i.
    ASSERT_EQ(projects.size(), i);
    for (const DevProject& p : projects) {
        // Projects come back sorted by size, not in the order of the table. The number in the
        // folder name leads back to the row: "p7" gives cases[7].
        const auto& c = cases[p.name.mid(1).toInt()];
        EXPECT_EQ(p.stack, c.stack) << c.marker;
        EXPECT_EQ(namesOf(p), QStringList{QString::fromUtf8(c.folder)}) << c.marker;
    }
}

TEST_F(DevProjects, NamesWithTwoPartsAndMixedProjects)
{
    project(QStringLiteral("Code/gems"), {"Gemfile"}, {"vendor/bundle", ".bundle"});
    // Has a marker and a "vendor" folder but no "vendor/bundle" in it. The two-part name must
    // match as a whole, so this project has nothing to offer and is left out of the two expected
    // below.
    home.write(QStringLiteral("Code/gems-no-bundle/Gemfile"));
    home.write(QStringLiteral("Code/gems-no-bundle/vendor/other/x"), "x");
    project(QStringLiteral("Code/both"), {"package.json", "composer.json"}, {"vendor", "node_modules"}, 100'000);
    // Smaller than the other two folders of this project, so it has to come last although node's
    // table lists "dist" before php's "vendor".
    home.write(QStringLiteral("Code/both/dist/a"), QByteArray(50'000, 'a'));
    const QList<DevProject> projects = scan();
    ASSERT_EQ(projects.size(), 2);
    EXPECT_EQ(projects[0].name, QStringLiteral("both"));  // largest total first
    EXPECT_EQ(projects[0].stack, DevStack::mixed);
    // Largest first; equal sizes in the mixed table order, node's names before php's.
    EXPECT_EQ(namesOf(projects[0]), (QStringList{"node_modules", "vendor", "dist"}));
    EXPECT_EQ(projects[1].name, QStringLiteral("gems"));
    EXPECT_EQ(projects[1].stack, DevStack::ruby);
    EXPECT_EQ(namesOf(projects[1]), (QStringList{"vendor/bundle", ".bundle"}));
    EXPECT_EQ(projects[1].cleanables[0].id, home.path(QStringLiteral("Code/gems/vendor/bundle")));
}

TEST(DevProjectsMatchingStack, OneRowOrAMixOfRowsInTableOrder)
{
    EXPECT_FALSE(DevProjectsService::matchingStack({}));
    // Markers match by exact name, so "Package.json" with a capital does not count as node's
    // "package.json".
    EXPECT_FALSE(DevProjectsService::matchingStack({"README.md", "src", "Package.json"}));
    // A single match returns the table row unchanged; only several matches build a new, mixed row.
    EXPECT_EQ(DevProjectsService::matchingStack({"Cargo.toml", "src"}), DevProjectsService::stacks()[1]);
    const auto mixed = DevProjectsService::matchingStack({"composer.json", "package.json"});
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->stack, DevStack::mixed);
    // The order comes from the table and not from the folder listing, which named composer.json
    // first.
    EXPECT_EQ(mixed->markers, (QStringList{"package.json", "composer.json"}));
    EXPECT_EQ(mixed->cleanables, (QStringList{"node_modules", ".next", ".nuxt", ".turbo", ".parcel-cache", ".svelte-kit",
                                              ".cache", ".vite", "dist", "build", "vendor"}));
    const auto three = DevProjectsService::matchingStack({"pom.xml", "setup.py", "package.json"});
    ASSERT_TRUE(three);
    // The first ten names are node's, as in the list above, so mid(10) starts with python's. Java
    // also has "build", but node already contributed it, and a name shared by two rows appears
    // once.
    EXPECT_EQ(three->cleanables.mid(10), (QStringList{"__pycache__", ".venv", "venv", ".mypy_cache", ".pytest_cache",
                                                      ".ruff_cache", ".tox", ".ipynb_checkpoints", "target", ".gradle",
                                                      "out"}));
}

TEST_F(DevProjects, EmptyFoldersAndNeverDescendNames)
{
    // Regenerable folders that hold nothing measurable: an empty one, hidden files only, a file.
    home.mkdir(QStringLiteral("Code/outer/node_modules"));
    home.write(QStringLiteral("Code/outer/package.json"));
    home.write(QStringLiteral("Code/outer/.next/.hidden"), "h");
    home.write(QStringLiteral("Code/outer/dist"), "a file");
    // "outer" offers nothing itself and is not listed, yet the search goes on below it and finds
    // this project.
    const QString inner = project(QStringLiteral("Code/outer/packages/inner"), {"package.json"}, {"dist"});
    // Not entered: dependencies, version control, build output.
    project(QStringLiteral("Code/deps/node_modules/dep"), {"package.json"}, {"node_modules"});
    project(QStringLiteral("Code/outer/.git/hooks"), {"package.json"}, {"node_modules"});
    project(QStringLiteral("Code/build/tool"), {"Cargo.toml"}, {"target"});
    EXPECT_EQ(idsOf(scan()), QStringList{inner});
    EXPECT_TRUE(scan(QStringList{home.path(QStringLiteral("Code/build"))}).isEmpty());  // a root by such a name too
    // The names that stop the search apply to the root and the folders below it, not to the root's
    // parents, so "tool" is examined although it lies in "build".
    EXPECT_EQ(scan(QStringList{home.path(QStringLiteral("Code/build/tool"))}).size(), 1);
}

// What was thrown away is not offered again: no Trash folder of this desktop is entered.
TEST_F(DevProjects, TrashFoldersAreNeverEntered)
{
    const QString live = project(QStringLiteral("Code/site"), {"package.json"}, {"node_modules"});
    // These three follow the Trash layouts used on other volumes, .Trash-UID and .Trash/UID. The
    // user numbers are fixed, so the Trash of another user is left alone as well.
    project(QStringLiteral("Code/.Trash-0/files/old-site"), {"package.json"}, {"node_modules"});
    project(QStringLiteral("Code/.Trash-1000/files/older-site"), {"package.json"}, {"node_modules"});
    project(QStringLiteral("Code/.Trash/1000/files/oldest-site"), {"package.json"}, {"node_modules"});
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // The data folder is an absolute path, while the helper takes paths relative to the home.
    project(QDir(home.home()).relativeFilePath(data + QStringLiteral("/Trash/files/gone")), {"package.json"}, {"node_modules"});
    // The ending is not a user number, so this is an ordinary folder and has to be searched.
    const QString kept = project(QStringLiteral("Code/.Trash-notes/site"), {"package.json"}, {"node_modules"});
    QStringList found = idsOf(scan(QStringList{home.path(QStringLiteral("Code"))}));
    // Both projects are the same size, so the test sorts the ids itself instead of relying on how
    // a tie is settled. The '.' of ".Trash-notes" sorts before the 's' of "site".
    found.sort();
    EXPECT_EQ(found, (QStringList{kept, live}));
    // Searching the data folder itself must not lead into its Trash, where "gone" would otherwise
    // qualify.
    EXPECT_TRUE(scan(QStringList{data}).isEmpty());
}

TEST_F(DevProjects, DefaultRootsInTheirOrder)
{
    // Gives two standard folders other names. "Bilder" must be left out as the pictures folder
    // although its name does not say so, while "Dokumente" stays in.
    home.write(QStringLiteral(".config/user-dirs.dirs"), "XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    for (const char* name : {"zeta", "Code", "Alpha", "Projects", "Library", "Videos", "Movies", "Downloads", "Parallels",
                             "Virtual Machines.localized", ".config", "Bilder", "Dokumente", "beta", "P"})
        home.mkdir(QString::fromUtf8(name));
    home.write(QStringLiteral("notes.txt"));
    // A link to a folder that is already a root; following it would search the same projects
    // twice.
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("Code")), home.path(QStringLiteral("code-link"))));
    // The byte 0xff cannot occur in UTF-8, so the folder has to be made through its raw name and
    // must not show up among the roots.
    const RawPath invalid(QFile::encodeName(home.home()) + "/bad\xff");
    ASSERT_EQ(::mkdir(invalid.c_str(), 0755), 0);
    QStringList expected;
    // The first three come in a fixed order of preference. The rest are alphabetical without
    // regard to case: sorting by character code would put "Dokumente" before "beta".
    for (const char* name : {"Projects", "Code", "P", "Alpha", "beta", "Dokumente", "zeta"})
        expected << home.path(QString::fromUtf8(name));
    EXPECT_EQ(DevProjectsService::defaultRoots(), expected);
}

TEST_F(DevProjects, ProgressPerRootAndNothingWithoutRoots)
{
    project(QStringLiteral("Code/a"), {"go.mod"}, {"vendor"});
    project(QStringLiteral("src/b"), {"go.mod"}, {"vendor"}, 50'000);
    const QList<DevProject> projects = scan(QStringList{home.path(QStringLiteral("Code")), home.path(QStringLiteral("src"))});
    EXPECT_EQ(fractions, (QList<double>{0.5, 1.0}));
    // "b" comes first because its 50,000 bytes outweigh the 5,000 of "a", although its root was
    // searched second.
    EXPECT_EQ(idsOf(projects), (QStringList{home.path(QStringLiteral("src/b")), home.path(QStringLiteral("Code/a"))}));
    fractions.clear();
    // With no roots there is no step to report, so not even a final 1.0 arrives.
    EXPECT_TRUE(scan(QStringList{}).isEmpty());
    EXPECT_TRUE(fractions.isEmpty());
}

TEST_F(DevProjects, LinksAreNeverFollowed)
{
    home.write(QStringLiteral("Documents/bundle/taxes.pdf"), QByteArray(10'000, 't'));
    home.write(QStringLiteral("Code/clone/Gemfile"));
    // Here the link is in the middle of the path: "vendor/bundle" leads to a real folder in
    // Documents, so checking only the last part for a link would miss it.
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("Documents")), home.path(QStringLiteral("Code/clone/vendor"))));
    const QString real = project(QStringLiteral("Elsewhere/real"), {"package.json"}, {"node_modules"});
    // Two more places for a link: a whole folder of projects here, and the regenerable folder
    // itself in "web" below.
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("Elsewhere")), home.path(QStringLiteral("Code/linked"))));
    home.write(QStringLiteral("Code/web/package.json"));
    ASSERT_TRUE(QFile::link(real + QStringLiteral("/node_modules"), home.path(QStringLiteral("Code/web/node_modules"))));
    EXPECT_TRUE(scan(QStringList{home.path(QStringLiteral("Code"))}).isEmpty());

    // Even when a list names it, the linked folder's contents stay where they are.
    const CleanOutcome outcome = clean({cleanable(QStringLiteral("Code/clone/vendor/bundle"), QStringLiteral("vendor/bundle"))});
    // Nothing freed and one entry skipped: the refusal is counted, not silently dropped.
    EXPECT_EQ(outcome, (CleanOutcome{0, 1}));
    EXPECT_TRUE(QFileInfo::exists(home.path(QStringLiteral("Documents/bundle/taxes.pdf"))));
}

TEST_F(DevProjects, NamesThatAreNotUtf8AreSkipped)
{
    // Made with the raw bytes: a QString could not hold the name.
    const RawPath folder(QFile::encodeName(home.mkdir(QStringLiteral("Code"))) + "/bad\xff");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((folder + "/node_modules").constData(), 0755), 0);
    for (const QByteArray& file : {folder + "/package.json", folder + "/node_modules/blob"}) {
        const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "data", 4), 4);
        ::close(fd);
    }
    const QString good = project(QStringLiteral("Code/good"), {"package.json"}, {"node_modules"});
    EXPECT_EQ(idsOf(scan()), QStringList{good});
}

TEST_F(DevProjects, CleanMovesTheFoldersThroughSafety)
{
    project(QStringLiteral("Documents/site"), {"package.json"}, {"node_modules", ".next"}, 20'000);
    project(QStringLiteral("Code/crate"), {"Cargo.toml"}, {"target"}, 30'000);
    // Collects what the scan reports across both projects, so clean receives real ids and sizes.
    // The three folders are node_modules, .next and target.
    QList<DevCleanable> all;
    for (const DevProject& p : scan())
        all << p.cleanables;
    ASSERT_EQ(all.size(), 3);
    // The freed amount must equal the sum of the sizes the scan measured.
    qint64 expected = 0;
    for (const DevCleanable& c : all)
        expected += c.sizeBytes;

    // Drops the progress of the scan above, so that only the three steps of the clean are
    // compared.
    fractions.clear();
    const CleanOutcome outcome = clean(all);
    EXPECT_EQ(outcome, (CleanOutcome{expected, 0}));
    EXPECT_EQ(fractions, (QList<double>{1.0 / 3, 2.0 / 3, 1.0}));  // after each folder, on the main thread
    const QByteArray listed = trashList();
    for (const DevCleanable& c : all) {
        const QString original = c.path.toLocalFile();
        EXPECT_FALSE(QFileInfo::exists(original));
        EXPECT_TRUE(listed.contains(QFile::encodeName(original))) << listed.toStdString();
        // Being gone from its place is not enough: each folder needs a record that can bring it
        // back, and restoring it must return the file inside too.
        const auto record = trashedRecordOf(original);
        ASSERT_TRUE(record) << original.toStdString();
        EXPECT_TRUE(Safety::restore(*record));
        EXPECT_TRUE(QFileInfo::exists(original + QStringLiteral("/blob")));
    }
}

TEST_F(DevProjects, CleanSkipsWhatIsNoLongerRegenerable)
{
    project(QStringLiteral(".ssh/keys-tool"), {"package.json"}, {"node_modules"});  // protected
    project(QStringLiteral("Code/moved-on"), {}, {"node_modules"});                  // its marker is gone
    project(QStringLiteral("Code/web"), {"package.json"}, {"src"});                  // not a regenerable name
    project(QStringLiteral("Code/py"), {"setup.py"}, {"node_modules"});              // not of its ecosystem
    home.write(QStringLiteral("Code/app/package.json"));
    home.write(QStringLiteral("Code/app/dist"), "a file now");
    home.mkdir(QStringLiteral("Documents"));
    // Stands for a list that went stale between scan and clean, so clean has to check each entry
    // again. "src" appears twice: once under a regenerable name that does not match its path, and
    // once under its own name, which is not regenerable.
    const QList<DevCleanable> list{
        cleanable(QStringLiteral(".ssh/keys-tool/node_modules"), QStringLiteral("node_modules")),
        cleanable(QStringLiteral("Code/moved-on/node_modules"), QStringLiteral("node_modules")),
        cleanable(QStringLiteral("Code/web/src"), QStringLiteral("node_modules")),
        cleanable(QStringLiteral("Code/web/src"), QStringLiteral("src")),
        cleanable(QStringLiteral("Code/py/node_modules"), QStringLiteral("node_modules")),
        cleanable(QStringLiteral("Code/app/dist"), QStringLiteral("dist")),
        cleanable(QStringLiteral("Documents"), QStringLiteral("Documents")),
        cleanable(QStringLiteral("Code/gone/node_modules"), QStringLiteral("node_modules")),  // vanished: not skipped
    };
    // Eight entries but seven skipped: a folder that no longer exists has nothing left to clean
    // and counts neither as freed nor as skipped.
    EXPECT_EQ(clean(list), (CleanOutcome{0, 7}));
    for (const DevCleanable& c : list.first(6))
        EXPECT_TRUE(QFileInfo::exists(c.path.toLocalFile())) << c.id.toStdString();
}

// A node_modules that is a mount of its own cannot be moved: the clean skips it and makes no
// Trash folder in the project or above it.
TEST_F(DevProjects, AFolderMountedOnItsOwnIsSkippedAndLeavesNoTrashBehind)
{
    // The mount below is made only once this returns true; otherwise the test ends here without
    // checking anything.
    if (!MountNamespace::runsHere())
        return;
    // Made without its regenerable folder on purpose: a file written before the mount would be
    // hidden underneath it, so the blob is written afterwards.
    const QString web = project(QStringLiteral("Code/web"), {"package.json"}, {});
    MountNamespace::Mounts mounts;
    ASSERT_TRUE(mounts.tmpfs(home.mkdir(QStringLiteral("Code/web/node_modules"))));
    home.write(QStringLiteral("Code/web/node_modules/blob"), QByteArray(5000, 'x'));
    // A mount point cannot be renamed away, so the folder stays and the entry counts as skipped.
    EXPECT_EQ(clean({cleanable(QStringLiteral("Code/web/node_modules"), QStringLiteral("node_modules"))}), (CleanOutcome{0, 1}));
    EXPECT_TRUE(QFileInfo::exists(web + QStringLiteral("/node_modules/blob")));
    // A Trash folder on a volume carries the number of the user, so the names checked below are
    // built from the number of the user running the test.
    const QString uid = QString::number(getuid());
    // Goes from the project up to the top of the temporary tree, because an attempt to find a
    // place for the Trash could have left a folder at any of these levels.
    for (const QString& folder : {web, home.path(QStringLiteral("Code")), home.home(), home.root()})
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/.Trash-") + uid)) << folder.toStdString();
}

TEST_F(DevProjects, AFailedMoveIsSkipped)
{
    const QString modules = project(QStringLiteral("Code/web"), {"package.json"}, {"node_modules"}) + QStringLiteral("/node_modules");
    // A Trash whose files folder is a plain file takes nothing.
    home.write(QStringLiteral(".local/share/Trash/files"), "not a folder");
    EXPECT_EQ(clean({cleanable(QStringLiteral("Code/web/node_modules"), QStringLiteral("node_modules"))}), (CleanOutcome{0, 1}));
    // A failed move must not turn into a deletion: the contents are still where they were.
    EXPECT_TRUE(QFileInfo::exists(modules + QStringLiteral("/blob")));
}

/*
 * Runs the assistant's folder tools on a temporary home and checks the JSON they answer with. The
 * fixture fills Downloads with files of known size, kind and age, and the tests pass a JSON input
 * through runTool and read back an object or an array. An input without a usable path is answered
 * at once, while a path that does not exist is only found out later, and the answer's immediate
 * flag tells the two apart. Sizes are compared with what allocatedSize reports for the same files,
 * so rounding to disk blocks does not upset them. Some checks call AIToolWalks directly, to show
 * that the walks keep the rules themselves.
 */
#include "Platform/Paths.h"
#include "Services/AI/AIToolWalks.h"
#include "Services/AI/ToolHarness.h"
#include "Services/AllocatedSize.h"
#include "Support/TempHome.h"

#include <QRegularExpression>

using namespace AITools;

namespace {

// GoogleTest builds a new fixture object for each test, so every test has its own home and may
// add, remove or link files there without touching the next one.
class FolderTools : public testing::Test {
protected:
    TempHome home;
    // Read once, so the age of old.zip counts from a single moment. The tools read the clock a
    // little later, and the ten days between its age of 100 and the limit of 90 used below absorb
    // that.
    const QDateTime now = QDateTime::currentDateTimeUtc();

    // Downloads: a 3 MB folder, a 2 MB dmg, a 1 MB png, an old zip, a file without a dot, hidden entries.
    void SetUp() override
    {
        // The visible file alone would only tie with the 2 MB big.dmg. Stuff comes first by size
        // because the hidden file and the inside of the bundle are added: 2'000'000 + 1'000'000 +
        // 500'000.
        allocate(home.path("Downloads/Stuff/inner.bin"), 2'000'000);
        allocate(home.path("Downloads/Stuff/.hidden.bin"), 1'000'000);
        allocate(home.path("Downloads/Stuff/Tool.app/Contents/big"), 500'000);
        allocate(home.path("Downloads/big.dmg"), 2'000'000);
        allocate(home.path("Downloads/photo.PNG"), 1'000'000);
        allocate(home.path("Downloads/old.zip"), 100'000);
        allocate(home.path("Downloads/README"), 8192);
        allocate(home.path("Downloads/report.tar.gz"), 4096);
        // Larger than any other entry here, so a tool that let hidden files through would show it
        // at the top of a list sorted by size.
        allocate(home.path("Downloads/.secret.dmg"), 5'000'000);
        // With this folder and .secret.dmg Downloads holds eight entries, of which six are
        // visible. That is where the childCount of 6 comes from.
        home.mkdir("Downloads/.cachefolder");
        // Has to follow the allocate call for the same file, because writing to a file sets its
        // modification time to the present.
        setModified(home.path("Downloads/old.zip"), now.addDays(-100));
        allocate(home.path("Documents/Work/plan.pdf"), 8192);
    }
};

}  // namespace

TEST_F(FolderTools, InspectFolderMeasuresChildrenDeeplyAndSkipsHiddenOnes)
{
    // The tilde and the closing slash are both gone from the path in the answer, which is absolute
    // and cleaned.
    const ToolAnswer answer = runTool(inspectFolderTool(), QJsonObject{{"path", "~/Downloads/"}});
    ASSERT_FALSE(answer.immediate);
    const QJsonObject result = answer.object();
    EXPECT_EQ(keys(result), (QStringList{"childCount", "path", "topChildren", "totalSizeBytes"}));
    EXPECT_EQ(result["path"], home.path("Downloads"));
    EXPECT_EQ(result["childCount"].toInt(), 6);
    // Summed from the disk and not written as 3'500'000, since a file system hands out whole
    // blocks.
    const qint64 stuff = allocatedSize(home.path("Downloads/Stuff/inner.bin")) + allocatedSize(home.path("Downloads/Stuff/.hidden.bin"))
        + allocatedSize(home.path("Downloads/Stuff/Tool.app/Contents/big"));
    const QJsonArray top = result["topChildren"].toArray();
    ASSERT_EQ(top.size(), 6);
    EXPECT_EQ(top[0]["name"], QLatin1String("Stuff"));
    EXPECT_EQ(top[0]["isDirectory"], true);
    EXPECT_EQ(qint64(top[0]["sizeBytes"].toDouble()), stuff);  // hidden files and the bundle's inside count
    EXPECT_EQ(top[1]["name"], QLatin1String("big.dmg"));
    EXPECT_EQ(top[1]["path"], home.path("Downloads/big.dmg"));
    EXPECT_EQ(keys(top[1].toObject()), (QStringList{"isDirectory", "name", "path", "sizeBytes"}));
    // The sum can equal the total only because the default limit keeps all six children. With a
    // lower limit the rows would cover just a part of it.
    qint64 total = 0;
    for (const QJsonValue& child : top)
        total += qint64(child["sizeBytes"].toDouble());
    EXPECT_EQ(qint64(result["totalSizeBytes"].toDouble()), total);  // the hidden .secret.dmg is not in it
}

TEST_F(FolderTools, InspectFolderLimitsAndErrors)
{
    struct Case {
        QJsonValue limit;
        qsizetype kept;
    };
    // Limits of 0 and -5 are raised to 1, and 1000 keeps all six children there are. The text "2"
    // is not a number, so the default applies and again keeps six. Only the number 2 cuts the list
    // to two.
    for (const Case& c : {Case{0, 1}, Case{-5, 1}, Case{1000, 6}, Case{"2", 6}, Case{2, 2}}) {
        const QJsonObject result = runTool(inspectFolderTool(), QJsonObject{{"path", home.path("Downloads")}, {"limit", c.limit}}).object();
        EXPECT_EQ(result["topChildren"].toArray().size(), c.kept) << QJsonDocument(QJsonObject{{"l", c.limit}}).toJson().toStdString();
        // The limit shortens the rows alone; the count still covers every visible child.
        EXPECT_EQ(result["childCount"].toInt(), 6);
    }
    const QJsonObject missing{{"error", "Missing 'path'"}};
    // No path, a path that is a number and an input that is an array all count as a missing path,
    // and are refused before any work is started.
    for (const QJsonValue& input : {QJsonValue(QJsonObject()), QJsonValue(QJsonObject{{"path", 3}}), QJsonValue(QJsonArray{"/"})}) {
        const ToolAnswer answer = runTool(inspectFolderTool(), input);
        EXPECT_TRUE(answer.immediate);
        EXPECT_EQ(answer.object(), missing);
    }
    // A well-formed path passes the argument check, so its absence shows up only in the later
    // answer, as an error of its own.
    const ToolAnswer gone = runTool(inspectFolderTool(), QJsonObject{{"path", home.path("nothing-here")}});
    EXPECT_FALSE(gone.immediate);
    EXPECT_EQ(gone.object(), (QJsonObject{{"error", "Path does not exist"}}));
    // A file is no folder to list: a success with nothing in it.
    const QJsonObject file = runTool(inspectFolderTool(), QJsonObject{{"path", home.path("Downloads/big.dmg")}}).object();
    EXPECT_EQ(file["childCount"].toInt(), 0);
    EXPECT_EQ(file["totalSizeBytes"].toInt(), 0);
    EXPECT_TRUE(file["topChildren"].toArray().isEmpty());
}

TEST_F(FolderTools, InspectFolderNeverEntersTheVirtualFileSystems)
{
    // The last path names one virtual root as written and another once its dots are resolved, and
    // it has to come out empty as well.
    for (const char* path : {"/proc", "/sys/kernel", "/dev", "/run/../proc/self"}) {
        const QJsonObject result = runTool(inspectFolderTool(), QJsonObject{{"path", path}}).object();
        EXPECT_EQ(result["childCount"].toInt(), 0) << path;
        EXPECT_EQ(result["totalSizeBytes"].toInt(), 0) << path;
    }
    EXPECT_EQ(AIToolWalks::folderSize(QStringLiteral("/proc")), 0);
    EXPECT_TRUE(AIToolWalks::isVirtualFileSystem(QStringLiteral("/run/user/1000")));
    // Shares its first four characters with /run, so a root must match up to a separator and not
    // just as a prefix.
    EXPECT_FALSE(AIToolWalks::isVirtualFileSystem(QStringLiteral("/running")));
    EXPECT_FALSE(AIToolWalks::isVirtualFileSystem(QStringLiteral("/")));
}

// A link to a virtual root, or a path through one, leads nowhere for any walk: the guard judges
// where the root really is, not how it is written.
TEST_F(FolderTools, NoWalkEntersAVirtualFileSystemThroughALink)
{
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc"), home.path("plink")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/run"), home.path("rlink")));
    // Judges an entry by the path the tool reports, which may be written through a link or already
    // resolved, so both spellings are looked for.
    const auto virtualPath = [](const QJsonValue& entry) {
        const QString path = entry[QLatin1String("path")].toString();
        return path.contains(QLatin1String("/proc")) || path.contains(QLatin1String("/plink")) || path.contains(QLatin1String("/rlink"))
            || path.startsWith(QLatin1String("/run"));
    };
    const auto expectNothingVirtual = [&](const QJsonArray& entries, const QString& what) {
        for (const QJsonValue& entry : entries)
            EXPECT_FALSE(virtualPath(entry)) << what.toStdString() << ": " << entry[QLatin1String("path")].toString().toStdString();
    };
    // Cleaned as text, plink/self/.. is merely plink. Followed on disk, self leads to the folder
    // of the running process and the dots lead from there to /proc. /var/run is commonly a link to
    // /run, so those two roots end there too.
    for (const QString& root : {home.path("plink/."), home.path("plink/1"), home.path("plink/self/.."), home.path("rlink/."),
                                QStringLiteral("/var/run/."), QStringLiteral("/var/run/../run")}) {
        SCOPED_TRACE(root.toStdString());
        const QJsonObject inspected = runTool(inspectFolderTool(), QJsonObject{{"path", root}}).object();
        EXPECT_EQ(inspected["childCount"].toInt(), 0);
        EXPECT_EQ(inspected["totalSizeBytes"].toInt(), 0);
        // An empty answer passes as well. The names are ones a walk would meet if it got in: fd
        // lies in each process's folder under /proc, and user in /run.
        expectNothingVirtual(runTool(findFoldersTool(), QJsonObject{{"name", "fd"}, {"root", root}}).array(), "findFolders");
        expectNothingVirtual(runTool(findFoldersTool(), QJsonObject{{"name", "user"}, {"root", root}}).array(), "findFolders");
        expectNothingVirtual(runTool(searchByNameTool(), QJsonObject{{"query", "s"}, {"root", root}}).array(), "searchByName");
        EXPECT_EQ(AIToolWalks::folderSize(root), 0);
    }
    EXPECT_TRUE(AIToolWalks::listChildren(home.path("plink/self/..")).isEmpty());
    EXPECT_TRUE(runTool(listFilesTool(), QJsonObject{{"scope", "plink/."}}).array().isEmpty());
    // The links themselves are entries of the home, never entered.
    expectNothingVirtual(runTool(searchByNameTool(), QJsonObject{{"query", "fd"}, {"root", home.path(QString())}}).array(), "home");
}

TEST_F(FolderTools, ListFilesWithoutInputListsDownloadsLargestFirst)
{
    const ToolAnswer answer = runTool(listFilesTool());
    ASSERT_FALSE(answer.immediate);
    const QJsonArray rows = answer.array();
    // Follows the sizes 2'000'000, 1'000'000, 100'000, 8192 and 4096. Stuff is last here although
    // inspectFolder puts it first, because this tool does not measure what is inside a folder and
    // gives it 0.
    EXPECT_EQ(names(rows), (QStringList{"big.dmg", "photo.PNG", "old.zip", "README", "report.tar.gz", "Stuff"}));
    const QJsonObject first = rows[0].toObject();
    EXPECT_EQ(keys(first), (QStringList{"isDirectory", "modified", "name", "path", "sizeBytes"}));
    EXPECT_EQ(first["path"], home.path("Downloads/big.dmg"));
    // The time is in UTC with whole seconds and a closing Z, without milliseconds or an offset.
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$").match(first["modified"].toString()).hasMatch());
    EXPECT_EQ(rows[5]["isDirectory"], true);
    EXPECT_EQ(rows[5]["sizeBytes"].toInt(), 0);  // a folder's own entry
    // The same for input that is not an object.
    EXPECT_EQ(runTool(listFilesTool(), QJsonValue("Downloads")).array(), rows);
}

TEST_F(FolderTools, ListFilesFilters)
{
    struct Case {
        const char* name;
        QJsonObject input;
        QStringList expected;
    };
    // old.zip is 100 days old, so it passes a limit of 90 but not the 200 that overrides the
    // alias. photo.PNG passes a minimum of 1, so a megabyte is a million bytes here. 1e18 MB would
    // be 1e24 bytes, far beyond the 9.2e18 a qint64 holds, and must still leave nothing over. A
    // scope is read relative to the home: absolute and tilde forms give an empty list, while a
    // number falls back to Downloads.
    const std::vector<Case> cases{
        {"extensions trimmed and lower-cased", {{"extensions", QJsonArray{".PNG", " jpg ", "", 3, QJsonValue()}}}, {"photo.PNG"}},
        {"tar.gz never matches a .gz name", {{"extensions", QJsonArray{"tar.gz"}}}, {}},
        {"gz does", {{"extensions", QJsonArray{"gz"}}}, {"report.tar.gz"}},
        {"a single string is no list", {{"extensions", "png"}}, {"big.dmg", "photo.PNG", "old.zip", "README", "report.tar.gz", "Stuff"}},
        {"old", {{"modifiedMoreThanDaysAgo", 90}}, {"old.zip"}},
        {"the alias", {{"olderThanDays", 90}}, {"old.zip"}},
        {"the declared key wins", {{"modifiedMoreThanDaysAgo", 200}, {"olderThanDays", 90}}, {}},
        {"recent", {{"modifiedInLastDays", 7}, {"extensions", QJsonArray{"zip", "dmg"}}}, {"big.dmg"}},
        {"recent alias", {{"newerThanDays", 7}, {"extensions", QJsonArray{"zip"}}}, {}},
        {"at least 1 MB drops folders", {{"minSizeMB", 1}}, {"big.dmg", "photo.PNG"}},
        {"zero means none", {{"minSizeMB", 0}, {"limit", 2}}, {"big.dmg", "photo.PNG"}},
        {"huge minimum", {{"minSizeMB", 1e18}}, {}},
        {"huge day counts still answer", {{"modifiedInLastDays", 1e15}, {"limit", 1}}, {"big.dmg"}},
        {"two components", {{"scope", "Documents/Work"}}, {"plan.pdf"}},
        {"empty scope is the home folder", {{"scope", ""}}, {"Documents", "Downloads"}},
        {"no such folder", {{"scope", "Nope"}}, {}},
        {"absolute", {{"scope", home.path("Downloads")}}, {}},
        {"tilde", {{"scope", "~/Downloads"}}, {}},
        {"scope of another type", {{"scope", 5}, {"limit", 1}}, {"big.dmg"}},
    };
    for (const Case& c : cases) {
        QStringList got = names(runTool(listFilesTool(), c.input).array());
        QStringList expected = c.expected;
        // Documents and Downloads are both folders of size 0, so their order is left open and both
        // lists are sorted. The case is picked by its name, so renaming it would turn this off.
        if (QString(c.name).startsWith("empty scope")) {
            got.sort();
            expected.sort();
        }
        EXPECT_EQ(got, expected) << c.name;
    }
}

// The names the tool's description gives are this desktop's; where the home has no folder of
// that name, the user folder it stands for is listed, and "Movies" is taken for the videos.
TEST_F(FolderTools, ListFilesFindsTheUserFoldersByTheirNames)
{
    allocate(home.path("Videos/clip.mp4"), 8192);
    const auto listed = [](const char* scope) { return names(runTool(listFilesTool(), QJsonObject{{"scope", scope}}).array()); };
    // No user-dirs.dirs has been written yet, so these three rest on the folder's name and on
    // Movies standing for it, with or without a closing slash.
    EXPECT_EQ(listed("Videos"), QStringList{"clip.mp4"});
    EXPECT_EQ(listed("Movies"), QStringList{"clip.mp4"});
    EXPECT_EQ(listed("Movies/"), QStringList{"clip.mp4"});

    // Written after the first calls and still obeyed by the later ones, so the file's content must
    // not be kept from an earlier read.
    home.write(".config/user-dirs.dirs", "XDG_VIDEOS_DIR=\"$HOME/Vid\u00e9os\"\nXDG_MUSIC_DIR=\"$HOME\"\n");
    allocate(home.path("Vid\u00e9os/Vacances/plage.mp4"), 8192);
    EXPECT_EQ(listed("Videos"), QStringList{"clip.mp4"});  // the folder of that name comes first
    // With the real folder gone, the name falls through to the one set in XDG_VIDEOS_DIR.
    QDir(home.path("Videos")).removeRecursively();
    EXPECT_EQ(listed("Videos"), QStringList{"Vacances"});
    // Only the first component is exchanged; the rest of the scope is then looked up inside the
    // folder it stands for.
    EXPECT_EQ(listed("Movies/Vacances"), QStringList{"plage.mp4"});
    EXPECT_TRUE(listed("Music").isEmpty());  // a user folder set to the home folder is not used
    // A real Movies folder now exists and wins over the videos folder, as Videos did above.
    allocate(home.path("Movies/old.mov"), 8192);
    EXPECT_EQ(listed("Movies"), QStringList{"old.mov"});
}

TEST_F(FolderTools, TrashSummaryCountsTheTrashedItems)
{
    // Before anything is trashed the tool answers with zeros and the same keys, not with an error.
    const QJsonObject empty = runTool(trashSummaryTool()).object();
    EXPECT_EQ(keys(empty), (QStringList{"itemCount", "path", "sizeBytes"}));
    EXPECT_EQ(empty["itemCount"].toInt(), 0);
    EXPECT_EQ(empty["sizeBytes"].toInt(), 0);
    const QString files = Paths::trashFolder() + "/files";
    allocate(QStringLiteral("%1/a.bin").arg(files), 1'000'000);
    allocate(QStringLiteral("%1/.dot").arg(files), 4096);
    allocate(QStringLiteral("%1/folder/b.bin").arg(files), 1'000'000);
    const QJsonObject full = runTool(trashSummaryTool(), QJsonObject{{"ignored", true}}).object();
    EXPECT_EQ(full["path"].toString(), files);
    // The items are a.bin, .dot and folder. Hidden entries count here, unlike in inspectFolder,
    // and b.bin adds to the size but is no item of its own.
    EXPECT_EQ(full["itemCount"].toInt(), 3);
    EXPECT_EQ(qint64(full["sizeBytes"].toDouble()), AIToolWalks::folderSize(files));
    // The two large files set a floor, without which the comparison above would also hold if both
    // sides were 0.
    EXPECT_GE(qint64(full["sizeBytes"].toDouble()), 2'000'000);
}

TEST_F(FolderTools, ResultsNameFilesButNeverCarryTheirContents)
{
    home.write("Downloads/diary.txt", "SECRET-LINE-OF-THE-USER");
    const QList<std::pair<LLM::Tool, QJsonObject>> calls{
        {inspectFolderTool(), {{"path", home.path("Downloads")}}},
        {listFilesTool(), {}},
        {searchByNameTool(), {{"query", "diary"}}},
        {fileInfoTool(), {{"path", home.path("Downloads/diary.txt")}}},
        {findFoldersTool(), {{"name", "Downloads"}}},
    };
    for (const auto& [tool, input] : calls) {
        const QJsonValue value = runTool(tool, input).value;
        const QByteArray text = value.isArray() ? QJsonDocument(value.toArray()).toJson() : QJsonDocument(value.toObject()).toJson();
        // Shows that the answer really covers the diary, since an empty one would pass the next
        // check for nothing. The folder search is excused through its name key, as it returns
        // folders and not the file.
        EXPECT_TRUE(text.contains("diary") || input.contains("name")) << text.toStdString();
        EXPECT_FALSE(text.contains("SECRET-LINE")) << text.toStdString();
    }
}

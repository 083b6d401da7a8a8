/*
 * Runs the folder search, the name search and the single-path lookup against a small file tree in
 * a temporary home and compares their JSON answers with what that tree should give. The fixture
 * builds the tree before each test, so a test may add files of its own without disturbing the
 * others. Real matches sit beside near misses: other letter case, hidden entries, bundles and a
 * folder named Library. When a required argument can't be used, the tools give an immediate error
 * object instead of a search result.
 */
#include "Services/AI/ToolHarness.h"
#include "Services/AllocatedSize.h"
#include "Support/TempHome.h"

#include <QRegularExpression>

using namespace AITools;

namespace {

class SearchTools : public testing::Test {
protected:
    TempHome home;

    void SetUp() override
    {
        // The inner node_modules must add to the size of the outer one but not show up as a match
        // of its own. The two files ask for 500,000 bytes together, so even the largest match
        // stays below the 1 MB minimum used in the argument cases.
        allocate(home.path("code/app/node_modules/left-pad/index.js"), 300'000);
        allocate(home.path("code/app/node_modules/deep/node_modules/x.js"), 200'000);
        allocate(home.path("code/lib/node_modules/a.js"), 100'000);
        allocate(home.path("code/Node_Modules/b.js"), 100'000);
        allocate(home.path("code/Library/node_modules/c.js"), 100'000);
        allocate(home.path("code/Tool.app/node_modules/d.js"), 100'000);
        allocate(home.path("code/.venv/node_modules/e.js"), 100'000);
        allocate(home.path("code/.venv/lib/site.py"), 4096);
        allocate(home.path("docs/Report.PDF"), 50'000);
        allocate(home.path("docs/report-notes.txt"), 10'000);
        allocate(home.path("docs/.report-hidden.pdf"), 10'000);
        home.mkdir("docs/reports");
        allocate(home.path("docs/reports/r1.pdf"), 20'000);
        allocate(home.path("Tools/Report.app/report-inside.pdf"), 90'000);
    }
};

}  // namespace

TEST_F(SearchTools, FindFoldersReportsOuterMatchesOnlyWithTheirDeepSizes)
{
    const ToolAnswer answer = runTool(findFoldersTool(), QJsonObject{{"name", "node_modules"}});
    ASSERT_FALSE(answer.immediate);
    const QJsonArray matches = answer.array();
    ASSERT_EQ(matches.size(), 2);  // not Node_Modules, not under Library, a bundle or a hidden folder
    EXPECT_EQ(matches[0]["path"], home.path("code/app/node_modules"));
    EXPECT_EQ(matches[0]["name"], QLatin1String("node_modules"));
    EXPECT_EQ(keys(matches[0].toObject()), (QStringList{"name", "path", "sizeBytes"}));
    // Sizes are compared as allocated disk space, not as file length, so the expected sum is
    // measured from the files on disk. It includes the file under the inner node_modules.
    EXPECT_EQ(qint64(matches[0]["sizeBytes"].toDouble()),
              allocatedSize(home.path("code/app/node_modules/left-pad/index.js"))
                  + allocatedSize(home.path("code/app/node_modules/deep/node_modules/x.js")));
    EXPECT_EQ(matches[1]["path"], home.path("code/lib/node_modules"));
}

TEST_F(SearchTools, FindFoldersArguments)
{
    struct Case {
        const char* name;
        QJsonObject input;
        qsizetype count;
    };
    // Optional arguments fail soft: a root of the wrong type falls back to the whole home and
    // still finds both folders, and a minimum of -3 or 1e300 filters nothing. A root that is
    // missing or is a file gives an empty list, not an error. The skip rules apply to folders met
    // on the way down, so a root inside Library is still searched.
    const std::vector<Case> cases{
        {"a skipped name", {{"name", "Library"}}, 0},
        {"Applications too", {{"name", "Applications"}}, 0},
        {"hidden names are never met", {{"name", ".venv"}}, 0},
        {"a root inside the skip set is walked", {{"name", "node_modules"}, {"root", home.path("code/Library")}}, 1},
        {"the root itself is no match", {{"name", "node_modules"}, {"root", home.path("code/lib/node_modules")}}, 0},
        {"limit 1", {{"name", "node_modules"}, {"limit", 1}}, 1},
        {"negative minimum", {{"name", "node_modules"}, {"minSizeMB", -3}}, 2},
        {"a minimum above both", {{"name", "node_modules"}, {"minSizeMB", 1}}, 0},
        {"a minimum too large to count", {{"name", "node_modules"}, {"minSizeMB", 1e300}}, 2},
        {"a root that is a file", {{"name", "node_modules"}, {"root", home.path("docs/Report.PDF")}}, 0},
        {"a root that does not exist", {{"name", "node_modules"}, {"root", home.path("nope")}}, 0},
        {"a root of another type", {{"name", "node_modules"}, {"root", 3}}, 2},
        {"the virtual file systems", {{"name", "fd"}, {"root", "/proc/self"}}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runTool(findFoldersTool(), c.input).array().size(), c.count) << c.name;
    // Absent, empty and wrongly typed names must all give the same error text.
    for (const QJsonValue& input : {QJsonValue(QJsonObject()), QJsonValue(QJsonObject{{"name", ""}}), QJsonValue(QJsonObject{{"name", 1}})}) {
        const ToolAnswer answer = runTool(findFoldersTool(), input);
        EXPECT_TRUE(answer.immediate);
        EXPECT_EQ(answer.object(), (QJsonObject{{"error", "Missing 'name'"}}));
    }
}

TEST_F(SearchTools, SearchByNameIsCaseInsensitiveAndBounded)
{
    const QJsonArray found = runTool(searchByNameTool(), QJsonObject{{"query", "REPORT"}}).array();
    // Not the hidden file, not inside the bundle; the folder comes last with no size.
    const QStringList got = names(found);
    ASSERT_EQ(got.size(), 4);
    // Results run from largest to smallest: 50,000 bytes come before 10,000.
    EXPECT_EQ(got.mid(0, 2), (QStringList{"Report.PDF", "report-notes.txt"}));
    // The bundle and the plain folder tie at size zero, so their order is left open and they are
    // compared as a set.
    EXPECT_EQ(QSet<QString>(got.begin() + 2, got.end()), (QSet<QString>{"Report.app", "reports"}));
    const QJsonObject first = found[0].toObject();
    EXPECT_EQ(keys(first), (QStringList{"isDirectory", "modified", "name", "path", "sizeBytes"}));
    EXPECT_EQ(first["path"], home.path("docs/Report.PDF"));
    EXPECT_EQ(found[3]["isDirectory"], true);
    EXPECT_EQ(found[3]["sizeBytes"].toInt(), 0);
    // Two visible files match here, Report.PDF with 50,000 bytes and r1.pdf with 20,000. The limit
    // cuts after sorting, so the larger one is kept.
    EXPECT_EQ(names(runTool(searchByNameTool(), QJsonObject{{"query", "pdf"}, {"limit", 1}}).array()), QStringList{"Report.PDF"});
    // Unlike the folder search, the name search goes on into a nested node_modules: index.js and
    // x.js both count.
    EXPECT_EQ(runTool(searchByNameTool(), QJsonObject{{"query", "js"}, {"root", home.path("code/app")}}).array().size(), 2);
    // On Linux this folder does hold a file called status, so an empty answer shows that virtual
    // file systems are left out even when given as the root.
    EXPECT_TRUE(runTool(searchByNameTool(), QJsonObject{{"query", "status"}, {"root", "/proc/self"}}).array().isEmpty());
    EXPECT_TRUE(runTool(searchByNameTool(), QJsonObject{{"query", "zzz-nothing"}}).array().isEmpty());
    // The last input is a bare string instead of an object, and it must be treated as having no
    // query.
    for (const QJsonValue& input : {QJsonValue(QJsonObject()), QJsonValue(QJsonObject{{"query", ""}}), QJsonValue("report")}) {
        const ToolAnswer answer = runTool(searchByNameTool(), input);
        EXPECT_TRUE(answer.immediate);
        EXPECT_EQ(answer.object(), (QJsonObject{{"error", "Missing 'query'"}}));
    }
}

TEST_F(SearchTools, SearchByNameStopsAtFourTimesTheLimit)
{
    // Sizes grow from 4096 to 122,880 bytes, so each file has its own place in the order.
    for (int i = 0; i < 30; ++i)
        allocate(home.path(QStringLiteral("many/match-%1.txt").arg(i)), 4096 * (i + 1));
    const QJsonArray found = runTool(searchByNameTool(), QJsonObject{{"query", "match-"}, {"limit", 5}, {"root", home.path("many")}}).array();
    ASSERT_EQ(found.size(), 5);
    // Only 20 were collected, so the five largest of all thirty need not be among them; the five
    // returned are the largest of what was collected, in order.
    for (int i = 1; i < found.size(); ++i)
        EXPECT_GE(found[i - 1]["sizeBytes"].toDouble(), found[i]["sizeBytes"].toDouble());
}

TEST_F(SearchTools, FileInfoDescribesOnePath)
{
    // The tilde must expand to the temporary home, since the answer is expected to carry the full
    // path.
    const ToolAnswer answer = runTool(fileInfoTool(), QJsonObject{{"path", "~/docs/Report.PDF"}});
    ASSERT_FALSE(answer.immediate);
    const QJsonObject file = answer.object();
    EXPECT_EQ(keys(file), (QStringList{"created", "isDirectory", "modified", "name", "path", "sizeBytes"}));
    EXPECT_EQ(file["path"], home.path("docs/Report.PDF"));
    EXPECT_EQ(file["name"], QLatin1String("Report.PDF"));
    EXPECT_EQ(file["isDirectory"], false);
    EXPECT_EQ(qint64(file["sizeBytes"].toDouble()), allocatedSize(home.path("docs/Report.PDF")));
    // Times are given in UTC to the whole second, with no fraction and no offset other than Z.
    const QRegularExpression iso("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$");
    EXPECT_TRUE(iso.match(file["modified"].toString()).hasMatch());
    // Not every file system records a creation time, so null is accepted here.
    EXPECT_TRUE(file["created"].isNull() || iso.match(file["created"].toString()).hasMatch());

    // A folder is reported with size zero; its contents are not added up as the folder search
    // does.
    const QJsonObject folder = runTool(fileInfoTool(), QJsonObject{{"path", home.path("docs")}}).object();
    EXPECT_EQ(folder["isDirectory"], true);
    EXPECT_EQ(folder["sizeBytes"].toInt(), 0);

    // The link itself exists but its target was never created, and that must count as a path that
    // does not exist.
    QFile::link(home.path("gone"), home.path("dangling"));
    EXPECT_EQ(runTool(fileInfoTool(), QJsonObject{{"path", home.path("dangling")}}).object(),
              (QJsonObject{{"error", "Path does not exist"}}));
    const ToolAnswer missing = runTool(fileInfoTool(), QJsonObject{{"path", QJsonArray()}});
    EXPECT_TRUE(missing.immediate);
    EXPECT_EQ(missing.object(), (QJsonObject{{"error", "Missing 'path'"}}));
}

/*
 * Pins down the rules that the tools have in common, so that a model calling them meets the same
 * behaviour everywhere. One test walks the whole tool set and checks names and schemas; another
 * sends paths with control characters through the tools that take a path. The rest call the shared
 * helpers directly: those that build schemas, and those that read limits, sizes, string lists and
 * paths from loosely typed JSON. Input of the wrong type falls back to a default or to nullopt and
 * raises no error. Tests that use "~" create a TempHome first, since the expansion follows it.
 */
#include "Services/AI/ToolHarness.h"
#include "Support/TempHome.h"

#include <cmath>
#include <limits>

using namespace AITools;

TEST(AIToolConventions, TheSetHoldsTheSeventeenToolsWithObjectSchemas)
{
    TempHome home;
    // Empty arguments are enough, as only names, descriptions and schemas are read and no tool is
    // run.
    const LLM::ToolSet set = makeSet({}, {});
    QStringList names;
    for (const auto& [name, tool] : set) {
        names << name;
        EXPECT_FALSE(tool.description.isEmpty()) << name.toStdString();
        EXPECT_EQ(tool.inputSchema["type"], QLatin1String("object")) << name.toStdString();
        // In JSON Schema this forbids arguments the tool does not declare.
        EXPECT_EQ(tool.inputSchema["additionalProperties"], false) << name.toStdString();
        EXPECT_TRUE(tool.inputSchema["properties"].isObject()) << name.toStdString();
        for (const QJsonValue& property : tool.inputSchema["properties"].toObject()) {
            const QString type = property["type"].toString();
            // Only these three types may be declared, and an array must hold strings. A tool that
            // needs another type has to extend this check too.
            EXPECT_TRUE(type == "string" || type == "integer" || type == "array") << name.toStdString();
            if (type == "array") {
                EXPECT_EQ(property["items"]["type"], QLatin1String("string")) << name.toStdString();
            }
        }
        EXPECT_FALSE(tool.description.contains(QLatin1String("Mac's")) || tool.description.contains(QLatin1String("this Mac")))
            << name.toStdString();
    }
    // Sorted so that the comparison does not depend on the set's own order; a new tool's name goes
    // into the expected list at its alphabetical place.
    names.sort();
    const QStringList expected{"findFolders", "getAppUpdates", "getFileInfo", "getMountedVolumes", "getRecentActivity",
                               "getScanCategories", "getSpaceOverview", "getStorageSummary", "getTrashSummary",
                               "inspectFolder", "listApplications", "listDevCleanables", "listFiles", "listLargeFiles",
                               "proposeMoveToTrash", "proposeReviewForCleanup", "searchByName"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(set.at("inspectFolder").inputSchema["required"], QJsonArray{"path"});
    EXPECT_EQ(set.at("findFolders").inputSchema["required"], QJsonArray{"name"});
    EXPECT_EQ(set.at("searchByName").inputSchema["required"], QJsonArray{"query"});
    // With no mandatory argument the key is left out altogether, not written as an empty array.
    EXPECT_FALSE(set.at("listFiles").inputSchema.contains("required"));
}

// A NUL would cut the path short where the system reads it, so "big.iso\0.png" would be judged
// and measured as "big.iso"; no tool takes such a path.
TEST(AIToolConventions, PathsWithControlCharactersAreRefusedBeforeAnyLook)
{
    TempHome home;
    // The file really exists, so a refusal cannot be mistaken for an error about a missing file.
    home.write(QStringLiteral("Downloads/big.iso"), QByteArray(65536, 'x'));
    const QString nul = QStringLiteral("~/Downloads/big.iso") + QChar(0) + QStringLiteral(".png");
    const QJsonObject refused{{"error", "The path holds a control character"}};
    // Covers NUL, a newline at the end, DEL (0x7f) and U+0085 from the second control range, at
    // the end of a path as well as inside it.
    for (const QString& path : {nul, QStringLiteral("~/Downloads/big.iso\n"), QStringLiteral("~/Downloads\x7f"),
                                QStringLiteral("~/Downloads/\u0085big.iso")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(runTool(fileInfoTool(), QJsonObject{{"path", path}}).object(), refused);
        EXPECT_EQ(runTool(inspectFolderTool(), QJsonObject{{"path", path}}).object(), refused);
        EXPECT_EQ(runTool(findFoldersTool(), QJsonObject{{"name", "x"}, {"root", path}}).object(), refused);
        EXPECT_EQ(runTool(searchByNameTool(), QJsonObject{{"query", "x"}, {"root", path}}).object(), refused);
        EXPECT_EQ(runTool(listFilesTool(), QJsonObject{{"scope", path}}).object(), refused);
    }
    // The same path without the stray character is accepted, so it is the character alone that
    // causes the refusal.
    EXPECT_EQ(runTool(fileInfoTool(), QJsonObject{{"path", "~/Downloads/big.iso"}}).object()["name"], QLatin1String("big.iso"));

    QList<AIProposal> queued;
    const ProposalSink sink = [&](const AIProposal& proposal) { queued.append(proposal); };
    // The proposal tool takes a list, so it drops the bad paths and returns no error. With both
    // dropped, the sink is still called once, with an empty proposal, and the reply counts 0.
    const QJsonObject reply = runTool(proposeReviewTool(sink, {std::make_shared<QtExecutor>(), nullptr}),
                                      QJsonObject{{"paths", QJsonArray{nul, "~/Downloads/big.iso\t"}}}).object();
    EXPECT_EQ(reply, (QJsonObject{{"queued", 0}, {"totalBytes", 0}}));
    ASSERT_EQ(queued.size(), 1);
    EXPECT_TRUE(queued[0].paths.isEmpty());
}

TEST(AIToolConventions, SharedSchemas)
{
    EXPECT_EQ(emptyInputSchema(), (QJsonObject{{"type", "object"}, {"properties", QJsonObject()}, {"additionalProperties", false}}));
    EXPECT_EQ(schemaWithLimit(QStringLiteral("Max entries (cap 100)")),
              (QJsonObject{{"type", "object"},
                           {"properties", QJsonObject{{"limit", QJsonObject{{"type", "integer"}, {"description", "Max entries (cap 100)"}}}}},
                           {"additionalProperties", false}}));
}

TEST(AIToolConventions, LimitsAreTruncatedAndClamped)
{
    struct Case {
        const char* name;
        QJsonValue input;
        int expected;
    };
    const double huge = 1e300;
    // The default is 20 and the cap 100. Numbers lose their fraction and are then held between 1
    // and 100: 7.9 gives 7, -3 gives 1, 1000 gives 100. Anything that is not a number, or is too
    // large for an integer, gives the default, so 1e300 becomes 20 and not 100.
    const std::vector<Case> cases{
        {"zero", QJsonObject{{"limit", 0}}, 1},
        {"negative", QJsonObject{{"limit", -3}}, 1},
        {"above the cap", QJsonObject{{"limit", 1000}}, 100},
        {"a fraction", QJsonObject{{"limit", 7.9}}, 7},
        {"25.9", QJsonObject{{"limit", 25.9}}, 25},
        {"a string", QJsonObject{{"limit", "10"}}, 20},
        {"a boolean", QJsonObject{{"limit", true}}, 20},
        {"null", QJsonObject{{"limit", QJsonValue()}}, 20},
        {"absent", QJsonObject(), 20},
        {"an array input", QJsonArray{1, 2}, 20},
        {"a string input", QJsonValue("limit"), 20},
        {"too large to count", QJsonObject{{"limit", huge}}, 20},
        {"too small to count", QJsonObject{{"limit", -huge}}, 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(limit(c.input, 20, 100), c.expected) << c.name;
}

TEST(AIToolConventions, NumbersAndMegabytes)
{
    EXPECT_EQ(integer(QJsonValue(-2.7)), -2);
    // The largest qint64 is about 9.22e18, so 9.2e18 still fits and 9.3e18 gives nullopt;
    // converting that double directly would be undefined behaviour.
    EXPECT_EQ(integer(QJsonValue(9.2e18)), qint64(9.2e18));
    EXPECT_EQ(integer(QJsonValue(9.3e18)), std::nullopt);
    EXPECT_EQ(integer(QJsonValue(std::numeric_limits<double>::infinity())), std::nullopt);
    EXPECT_EQ(integer(QJsonValue("3")), std::nullopt);
    EXPECT_EQ(minimumBytes(QJsonObject{{"minSizeMB", 500}}), 500'000'000);
    // The fraction is cut before the multiplication, so half a megabyte means no minimum, not
    // 500'000 bytes.
    EXPECT_EQ(minimumBytes(QJsonObject{{"minSizeMB", 0.5}}), 0);
    EXPECT_EQ(minimumBytes(QJsonObject{{"minSizeMB", -3}}), 0);
    // 9e15 MB would be 9e21 bytes, beyond qint64; the result stops at the largest value and does
    // not wrap to a negative minimum.
    EXPECT_EQ(minimumBytes(QJsonObject{{"minSizeMB", 9e15}}), std::numeric_limits<qint64>::max());
    EXPECT_EQ(minimumBytes(QJsonObject{{"minSizeMB", "5"}}), 0);
}

TEST(AIToolConventions, StringArraysKeepOnlyStrings)
{
    // The number and the null inside the list are skipped and the strings keep their order. A
    // value that is no array, a missing key or an input that is no object gives nullopt, which a
    // caller can tell from an empty list.
    const QJsonObject input{{"paths", QJsonArray{"a", 42, QJsonValue(), "b"}}, {"one", "x"}};
    EXPECT_EQ(jsonStringArray(input, QStringLiteral("paths")), (QStringList{"a", "b"}));
    EXPECT_EQ(jsonStringArray(input, QStringLiteral("one")), std::nullopt);
    EXPECT_EQ(jsonStringArray(input, QStringLiteral("missing")), std::nullopt);
    EXPECT_EQ(jsonStringArray(QJsonArray{"a"}, QStringLiteral("paths")), std::nullopt);
}

TEST(AIToolConventions, TildeExpansion)
{
    TempHome home;
    EXPECT_EQ(expandTilde(QStringLiteral("~")), home.home());
    EXPECT_EQ(expandTilde(QStringLiteral("~/Downloads/a.dmg")), home.home() + "/Downloads/a.dmg");
    // "~name" stands for that user's home, here /root. When no such user exists, the text stays as
    // it was.
    EXPECT_EQ(expandTilde(QStringLiteral("~root/x")), QStringLiteral("/root/x"));
    EXPECT_EQ(expandTilde(QStringLiteral("~no-such-user-here/x")), QStringLiteral("~no-such-user-here/x"));
    // A tilde counts only at the start of the path.
    EXPECT_EQ(expandTilde(QStringLiteral("/tmp/~")), QStringLiteral("/tmp/~"));
    EXPECT_EQ(absolutePath(QStringLiteral("~/Music/")), home.home() + "/Music");
    EXPECT_EQ(absolutePath(QStringLiteral("rel")), QDir::currentPath() + "/rel");
}

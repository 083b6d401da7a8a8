/*
 * Runs the settings migration on real files in a temporary home and compares the whole defaults
 * file before and after, along with whether the cached scan results survive. A table drives the
 * first test: each row is written to disk, migrated and read back from disk rather than through
 * the Defaults object, so a change made only in memory would fail. The second test migrates twice
 * and checks that the second pass leaves the file and newly saved results alone.
 */
#include "Platform/Defaults.h"
#include "Services/Persistence.h"
#include "Services/SchemaMigrations.h"
#include "Support/TempHome.h"

#include <QFile>
#include <gmock/gmock.h>

namespace {

const QString defaultsFile = QStringLiteral(".config/brimlet/defaults.json");

// A file that can't be opened or parsed gives a JSON null. That equals none of the expected
// objects, so it shows up as a failed comparison.
nlohmann::json fileValues(const TempHome& home)
{
    QFile file(home.path(defaultsFile));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return Json::parse(file.readAll()).value_or(nlohmann::json());
}

}  // namespace

// Each case starts from a defaults file and a cached "scanResults" file as an earlier release left them.
TEST(SchemaMigrations, BringsEachLayoutToTheCurrentOne)
{
    struct Case {
        const char* name;
        nlohmann::json before;
        nlohmann::json after;
        bool scanResultsKept;
    };
    const nlohmann::json other = {{"tk:theme", "dark"}};
    // Adds the unrelated theme key to a row, so the row also proves that the migration carries
    // such keys over.
    auto with = [&](nlohmann::json values) {
        values.update(other);
        return values;
    };
    // Below version 2, or without a version, a boolean exclude flag turns into its opposite under
    // the new key: true becomes include false. A value such as "yes" stays under the old key, and
    // so does any flag from version 2 on. Below 3 the catalog version and the scan results go; at
    // 3 or 5 nothing is touched.
    const std::vector<Case> cases{
        {"no version, exclude true", with({{"tk:excludeDownloads", true}, {"tk:catalogVersion", 7}}),
         with({{"tk:includeDownloadsInLargeFiles", false}, {"tk:schemaVersion", 3}}), false},
        {"fresh installation", nlohmann::json::object(), {{"tk:schemaVersion", 3}}, false},
        {"version 1, exclude false", with({{"tk:schemaVersion", 1}, {"tk:excludeDownloads", false}}),
         with({{"tk:includeDownloadsInLargeFiles", true}, {"tk:schemaVersion", 3}}), false},
        {"version 1 without exclude", with({{"tk:schemaVersion", 1}}), with({{"tk:schemaVersion", 3}}), false},
        {"version 1, exclude not a boolean", with({{"tk:schemaVersion", 1}, {"tk:excludeDownloads", "yes"}}),
         with({{"tk:schemaVersion", 3}, {"tk:excludeDownloads", "yes"}}), false},
        {"version 2 keeps exclude", with({{"tk:schemaVersion", 2}, {"tk:excludeDownloads", true}, {"tk:catalogVersion", 7}}),
         with({{"tk:schemaVersion", 3}, {"tk:excludeDownloads", true}}), false},
        {"version 0", with({{"tk:schemaVersion", 0}, {"tk:excludeDownloads", true}}),
         with({{"tk:schemaVersion", 3}, {"tk:includeDownloadsInLargeFiles", false}}), false},
        {"negative version", with({{"tk:schemaVersion", -4}, {"tk:excludeDownloads", false}}),
         with({{"tk:schemaVersion", 3}, {"tk:includeDownloadsInLargeFiles", true}}), false},
        {"version as text", with({{"tk:schemaVersion", "3"}, {"tk:catalogVersion", 7}}), with({{"tk:schemaVersion", 3}}), false},
        {"version as float", with({{"tk:schemaVersion", 2.0}, {"tk:catalogVersion", 7}}), with({{"tk:schemaVersion", 3}}), false},
        {"current", with({{"tk:schemaVersion", 3}, {"tk:excludeDownloads", true}, {"tk:catalogVersion", 7}}),
         with({{"tk:schemaVersion", 3}, {"tk:excludeDownloads", true}, {"tk:catalogVersion", 7}}), true},
        {"newer release", with({{"tk:schemaVersion", 5}, {"tk:catalogVersion", 7}}),
         with({{"tk:schemaVersion", 5}, {"tk:catalogVersion", 7}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        home.write(defaultsFile, QByteArray::fromStdString(c.before.dump()));
        Persistence::save(std::vector<QString>{QStringLiteral("junk")}, QStringLiteral("scanResults"));

        Defaults defaults(home.path(defaultsFile));
        SchemaMigrations::run(defaults);

        EXPECT_EQ(fileValues(home), c.after) << fileValues(home).dump();
        EXPECT_EQ(QFile::exists(Persistence::fileFor(QStringLiteral("scanResults"))), c.scanResultsKept);
        // The object that ran the migration has to report the new version as well, not just the
        // file.
        EXPECT_EQ(defaults.integer(QStringLiteral("tk:schemaVersion")), c.after.at("tk:schemaVersion").get<qint64>());
    }
}

TEST(SchemaMigrations, SecondRunChangesNothing)
{
    TempHome home;
    // No version and an exclude flag of true, so the first run has something to convert and
    // remove.
    home.write(defaultsFile, R"({"tk:excludeDownloads": true, "tk:catalogVersion": 1})");
    Defaults defaults(home.path(defaultsFile));
    SchemaMigrations::run(defaults);
    const nlohmann::json once = fileValues(home);

    // Results saved after the first migration belong to the current layout and survive.
    Persistence::save(std::vector<QString>{QStringLiteral("new")}, QStringLiteral("scanResults"));
    SchemaMigrations::run(defaults);
    EXPECT_EQ(fileValues(home), once);
    EXPECT_TRUE(QFile::exists(Persistence::fileFor(QStringLiteral("scanResults"))));
    // A new Defaults on the same path shows what a later start would read.
    EXPECT_EQ(Defaults(home.path(defaultsFile)).integer(QStringLiteral("tk:schemaVersion")), 3);
}

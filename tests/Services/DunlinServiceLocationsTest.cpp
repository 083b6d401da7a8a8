/*
 * Checks the explorer's list of well-known folders. overviewLocations builds rows of name, path
 * and cleanable flag for the folders that exist, relocalizeOverview renames the rows of a given
 * list in the current language, and JSON carries such lists in and out. Most tests lay out a
 * temporary home and compare the rows with it. The language and the environment are state of the
 * whole process, so a test that changes the language has to put it back.
 */
#include "Models/L10n.h"
#include "Platform/Paths.h"
#include "Services/DunlinService.h"
#include "Support/FuzzMutator.h"
#include "Support/TempHome.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using DunlinService::OverviewLocation;

namespace {

// The rows outside the home folder are whatever this machine has.
void addIfFolder(QList<OverviewLocation>& list, const char* name, const QString& path, bool cleanable)
{
    // isDir follows links, so a system folder that is itself a link to a folder still counts here.
    if (QFileInfo(path).isDir())
        list.append({QString::fromUtf8(name), path, cleanable});
}

// Puts English back when the scope ends, including when a failed ASSERT returns early; otherwise
// later tests that compare English names would see French ones.
class LanguageGuard {
public:
    ~LanguageGuard() { L10n::setLanguage(QStringLiteral("en")); }
};

}  // namespace

TEST(DunlinServiceLocations, ListsTheFoldersThatExistInTableOrder)
{
    TempHome home;
    const QString h = home.home();
    home.mkdir(QStringLiteral("Library/Logs"));
    home.mkdir(QStringLiteral(".gradle/caches"));
    home.mkdir(QStringLiteral(".cache"));
    home.mkdir(QStringLiteral(".local/share"));
    // A plain file at a known path must not make a row, so no npm row is expected below.
    home.write(QStringLiteral(".npm"), "a file, not a folder");
    home.mkdir(QStringLiteral(".cargo/registry"));
    home.mkdir(QStringLiteral("maven-store"));
    home.mkdir(QStringLiteral(".m2"));
    // The Maven folder is reached through a link. It must be listed, and under the link's path
    // rather than its target's. QFile::link makes no parent folders, which is why .m2 is created
    // first.
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("maven-store")), home.path(QStringLiteral(".m2/repository"))));

    // The order is part of the contract: rows follow the table, with the system folders between
    // those of the home. Making Library/Logs also created Library, which accounts for the User
    // Library row.
    QList<OverviewLocation> expected{{QStringLiteral("Home"), h, false},
                                     {QStringLiteral("User Library"), h + QStringLiteral("/Library"), false}};
    addIfFolder(expected, "Applications", QStringLiteral("/Applications"), false);
    addIfFolder(expected, "System Library", QStringLiteral("/Library"), false);
    expected.append({QStringLiteral("System Logs"), h + QStringLiteral("/Library/Logs"), true});
    expected.append({QStringLiteral("Gradle Cache"), h + QStringLiteral("/.gradle/caches"), true});
    expected.append({QStringLiteral("User Caches"), h + QStringLiteral("/.cache"), true});
    expected.append({QStringLiteral("User Data"), h + QStringLiteral("/.local/share"), false});
    expected.append({QStringLiteral("Cargo Registry"), h + QStringLiteral("/.cargo/registry"), true});
    expected.append({QStringLiteral("Maven Repository"), h + QStringLiteral("/.m2/repository"), true});
    addIfFolder(expected, "Flatpak Apps", QStringLiteral("/var/lib/flatpak"), false);
    EXPECT_EQ(DunlinService::overviewLocations(), expected);
}

TEST(DunlinServiceLocations, AnXdgFolderThatIsAnotherRowIsListedOnce)
{
    TempHome home;
    // This gives the cache row the same path as the Home row. The earlier row has to win, so the
    // path appears once and under the name Home.
    qputenv("XDG_CACHE_HOME", home.home().toLocal8Bit());
    const QList<OverviewLocation> list = DunlinService::overviewLocations();
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [&](const OverviewLocation& l) { return l.path == home.home(); }), 1);
    EXPECT_EQ(list.front().name, QStringLiteral("Home"));
}

TEST(DunlinServiceLocations, NamesFollowTheLanguageAndRelocalizingKeepsOrderAndStrangers)
{
    TempHome home;
    const LanguageGuard restore;
    home.mkdir(QStringLiteral(".cache"));
    // A path the table does not know has no translation to look up, so this row must come back
    // with its old name.
    const OverviewLocation stranger{QStringLiteral("Old name"), QStringLiteral("/not/in/the/table"), true};
    QList<OverviewLocation> list = DunlinService::overviewLocations();
    // Sitting between known rows, the stranger would show up at another index if renaming sorted
    // the list or moved unknown rows to the end.
    list.insert(1, stranger);

    L10n::setLanguage(QStringLiteral("fr"));
    const QList<OverviewLocation> renamed = DunlinService::relocalizeOverview(list);
    ASSERT_EQ(renamed.size(), list.size());
    EXPECT_EQ(renamed[0], (OverviewLocation{L10n::tr("Home"), home.home(), false}));
    // Without this check, a missing translation would go unnoticed, because tr would give back the
    // same English text on both sides of the line above.
    EXPECT_NE(renamed[0].name, QStringLiteral("Home"));
    EXPECT_EQ(renamed[1], stranger);
    // Renaming may touch names and nothing else.
    for (qsizetype i = 0; i < list.size(); ++i) {
        EXPECT_EQ(renamed[i].path, list[i].path);
        EXPECT_EQ(renamed[i].cleanable, list[i].cleanable);
    }
    // A list built afresh in French and a renamed old one must agree.
    EXPECT_EQ(DunlinService::overviewLocations().front().name, renamed[0].name);
}

TEST(DunlinServiceLocations, JsonNeedsAllThreeKeys)
{
    const OverviewLocation location{QStringLiteral("npm Cache"), QStringLiteral("/h/.npm"), true};
    EXPECT_EQ(nlohmann::json(location), (nlohmann::json{{"name", "npm Cache"}, {"path", "/h/.npm"}, {"cleanable", true}}));
    EXPECT_EQ(nlohmann::json(location).get<OverviewLocation>(), location);
    // One key is taken out at a time. Decoding must then give no value, rather than a row with a
    // default in the gap.
    for (const char* key : {"name", "path", "cleanable"}) {
        nlohmann::json missing = location;
        missing.erase(key);
        EXPECT_FALSE(Json::decode<OverviewLocation>(missing)) << key;
    }
}

TEST(DunlinServiceLocations, EveryTextOfTheExplorerIsInEveryCatalogue)
{
    // The English text is itself the catalogue key, so rewording one of these in the code needs
    // the same change in every catalogue. The texts with %@ and %lld are looked up with their
    // placeholders still in them.
    const char* texts[] = {
        "Home", "User Library", "Applications", "System Library", "System Logs", "Homebrew Cache",
        "Xcode DerivedData", "Xcode Simulators", "Xcode Archives", "Spotify Cache", "JetBrains Cache", "Docker Data",
        "pip Cache", "Gradle Cache", "CocoaPods Cache", "iOS Backups", "User Caches", "User Data", "npm Cache",
        "Cargo Registry", "Maven Repository", "Flatpak Apps", "Good", "Attention", "Critical",
        "Your computer has plenty of room.", "Free space is getting low.", "Startup disk is nearly full.",
        "Cleaned junk", "Uninstalled apps", "Optimized system", "Purged build artifacts", "Installer cleanup",
        "Analyzed disk", "%@ freed", "%lld items",
    };
    // English needs no catalogue here, since its texts are the keys.
    for (const char* code : {"fr", "de", "es", "it", "pt-BR", "zh-Hans", "ja"}) {
        QFile file(Paths::resources() + QStringLiteral("/i18n/%1.json").arg(QLatin1String(code)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << code;
        const auto catalogue = Json::parse(file.readAll());
        ASSERT_TRUE(catalogue && catalogue->is_object()) << code;
        for (const char* text : texts)
            EXPECT_TRUE(catalogue->contains(text)) << code << ": " << text;
    }
}

TEST(DunlinServiceLocations, DamagedListsDecodeWholeOrNotAtAll)
{
    FuzzMutator fuzz(14);
    const QList<QByteArray> samples{
        R"([{"name":"Downloads","path":"/home/ann/Downloads","cleanable":true},{"name":"Home","path":"/home/ann","cleanable":false}])"};
    for (const QByteArray& input : fuzz.inputs(samples, 3000)) {
        const auto json = Json::parse(input);
        if (!json)
            continue;
        if (const auto locations = Json::decode<QList<DunlinService::OverviewLocation>>(*json)) {
            // A decoded list must have as many rows as the input had elements; fewer would mean
            // that a damaged row was silently left out.
            ASSERT_EQ(nlohmann::json(*locations).size(), json->size()) << input.toStdString();
        }
    }
}

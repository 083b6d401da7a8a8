/*
 * Builds throwaway application bundles on disk and checks what ApplicationsService derives from
 * them: the listed entries, their order, developer, tone and sizes. A scan test first fills the
 * system and user folders of a Fixture, then passes its locations to scan and compares the entries
 * by id, which is the path of the bundle. Bundles and Library files have to be in place before the
 * scan runs, since it reads them from disk. The later tests call developer, tone, supportSize and
 * isPathComponent directly, the size tests with a temporary home and no bundle at all.
 */
#include "Async/ManualExecutor.h"
#include "Models/L10n.h"
#include "Services/ApplicationsService.h"
#include "Services/FS.h"
#include "Support/AppBundleFixture.h"
#include "Support/TempHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using AppBundleFixture::Form;
namespace Apps = ApplicationsService;

namespace {

// Null and empty differ here: a null string leaves its key out, while an empty one that is not
// null is still written. The defaults are null, so keys("single") gives one pair, and passing {}
// as the identifier gives a bundle without one.
AppBundleFixture::Keys keys(const QString& identifier, const QString& name = {}, const QString& displayName = {},
                            const QString& version = {})
{
    AppBundleFixture::Keys result;
    if (!identifier.isNull())
        result.append({QStringLiteral("CFBundleIdentifier"), identifier});
    if (!name.isNull())
        result.append({QStringLiteral("CFBundleName"), name});
    if (!displayName.isNull())
        result.append({QStringLiteral("CFBundleDisplayName"), displayName});
    if (!version.isNull())
        result.append({QStringLiteral("CFBundleShortVersionString"), version});
    return result;
}

// Files under the home folder with so many bytes each.
void writeFiles(const TempHome& home, std::initializer_list<std::pair<const char*, qsizetype>> files)
{
    for (const auto& [path, bytes] : files)
        home.write(QString::fromUtf8(path), QByteArray(bytes, 'x'));
}

// Folder sizes are compared with what FS::measure reports for the same folder, so no test has to
// state how 20000 written bytes are counted. Preference files are instead expected at their plain
// length in bytes.
qint64 measured(const QString& folder)
{
    return FS::measure(folder, false, 60000).size;
}

// Two application folders: one outside the home folder, standing for the system's, and the home one.
struct Fixture {
    // Has to stay the first member: the initialisers of system, user and locations read it, and
    // members are initialised in the order they are declared.
    TempHome home;
    QString system = QDir(home.root()).filePath(QStringLiteral("Applications"));
    QString user = home.mkdir(QStringLiteral("Applications"));
    // The system folder is listed before the home one. The tests on repeated identifiers and on
    // equal sizes depend on this order.
    Apps::Locations locations{{system, user}, home.home()};

    // Until here system is only a path, while user was already created by mkdir.
    Fixture() { QDir().mkpath(system); }

    // The result points into the caller's list, so it is valid only as long as that list lives
    // unchanged. It is null when no id matches, which is why callers assert it before reading a
    // field.
    const AppEntry* find(const QList<AppEntry>& entries, const QString& id) const
    {
        for (const AppEntry& entry : entries)
            if (entry.id == id)
                return &entry;
        return nullptr;
    }
};

}  // namespace

// Three bundles cover a full set of keys, a set without display name and version, and an
// identifier alone. Their payloads of 64, 16 and 4 KiB are far enough apart to fix the order
// checked at the end.
TEST(ApplicationsScan, FillsEachFieldFromTheBundleAndItsFiles)
{
    Fixture f;
    const QString editor = AppBundleFixture::make(f.system, QStringLiteral("Editor.app"),
                                                  keys(QStringLiteral("org.example.editor"), QStringLiteral("Editor"),
                                                       QStringLiteral("Editor Pro"), QStringLiteral("2.3.1")),
                                                  Form::xml, 64 * 1024);
    // The support folder carries the display name, the cache folder and the preference file the
    // identifier, so both ways of finding an application's files are needed to reach the expected
    // sums.
    writeFiles(f.home, {{"Library/Application Support/Editor Pro/state", 20000},
                        {"Library/Caches/org.example.editor/blob", 30000},
                        {"Library/Preferences/org.example.editor.plist", 123}});
    const QString tool = AppBundleFixture::make(f.user, QStringLiteral("Tool.app"),
                                                keys(QStringLiteral("com.apple.Safari"), QStringLiteral("Tool")),
                                                Form::binary, 16 * 1024);
    const QString bare = AppBundleFixture::make(f.system, QStringLiteral("Bare Thing.app"),
                                                keys(QStringLiteral("single")), Form::binary, 4096);

    const QList<AppEntry> entries = Apps::scan(f.locations);
    ASSERT_EQ(entries.size(), 3);

    const AppEntry* e = f.find(entries, editor);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->url, QUrl::fromLocalFile(editor));
    EXPECT_EQ(e->name, QStringLiteral("Editor Pro"));  // the display name before the name
    // The developer is the second part of the identifier with a capital: "org.example.editor"
    // gives "Example".
    EXPECT_EQ(e->developer, QStringLiteral("Example"));
    EXPECT_EQ(e->version, QStringLiteral("2.3.1"));
    EXPECT_EQ(e->bundleID, QStringLiteral("org.example.editor"));
    EXPECT_EQ(e->tone, Apps::tone(QStringLiteral("org.example.editor")));
    EXPECT_EQ(e->lastUsed, std::nullopt);
    EXPECT_EQ(e->appBytes, measured(editor));
    // The 123 bytes of the preference file count as support, not as cache.
    EXPECT_EQ(e->supportBytes, measured(f.home.path(QStringLiteral("Library/Application Support/Editor Pro"))) + 123);
    EXPECT_EQ(e->cacheBytes, measured(f.home.path(QStringLiteral("Library/Caches/org.example.editor"))));
    EXPECT_EQ(e->sizeBytes, e->appBytes + e->supportBytes + e->cacheBytes);

    const AppEntry* t = f.find(entries, tool);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->name, QStringLiteral("Tool"));
    EXPECT_EQ(t->developer, QStringLiteral("Apple"));
    // The keys of this bundle named no version, yet the entry has to carry one.
    EXPECT_EQ(t->version, QStringLiteral("1.0"));
    EXPECT_EQ(t->tone, Tone::rose);
    EXPECT_EQ(t->sizeBytes, t->appBytes);  // nothing of it in the Library

    const AppEntry* b = f.find(entries, bare);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name, QStringLiteral("Bare Thing"));  // the file name without ".app"
    // The identifier "single" has no second part to take a developer from.
    EXPECT_EQ(b->developer, QStringLiteral("Unknown"));

    // Largest first.
    EXPECT_EQ(entries[0].id, editor);
    EXPECT_EQ(entries[1].id, tool);
    EXPECT_EQ(entries[2].id, bare);
}

// Nine candidates lie in the two folders and one may be listed. Each of the others breaks a single
// condition or repeats an application, so a condition dropped from the scan tends to show as a
// second entry.
TEST(ApplicationsScan, ListsOnlyBundlesWithAnIdentifierAtTheTopOfEachFolder)
{
    Fixture f;
    const auto id = [](const char* text) { return keys(QString::fromLatin1(text)); };
    const QString kept = AppBundleFixture::make(f.system, QStringLiteral("Kept.app"), id("com.kept.app"));
    // The suffix is matched with its case, so ".APP" does not count as ".app".
    AppBundleFixture::make(f.system, QStringLiteral("Capitals.APP"), id("com.capitals.app"));
    AppBundleFixture::make(f.system, QStringLiteral(".Hidden.app"), id("com.hidden.app"));
    // The scan does not go down into ordinary subfolders, even for a complete bundle.
    AppBundleFixture::make(f.system + QStringLiteral("/Utilities"), QStringLiteral("Inner.app"), id("com.inner.app"));
    // The null first argument leaves the identifier out; a name alone is not enough.
    AppBundleFixture::make(f.system, QStringLiteral("Anonymous.app"), keys({}, QStringLiteral("Anonymous")));
    // The reverse case: a valid identifier in a folder without the suffix.
    AppBundleFixture::make(f.system, QStringLiteral("Plain"), id("com.plain"));
    // The name fits, but a bundle has to be a folder.
    f.home.write(QStringLiteral("Applications/File.app"), "not a folder");
    f.home.mkdir(QStringLiteral("Applications/Damaged.app/Contents"));
    // The property list breaks off inside a tag, so no identifier can be read. The scan has to
    // pass over it and still return the rest.
    f.home.write(QStringLiteral("Applications/Damaged.app/Contents/Info.plist"), "<plist><dict><key>");
    // The link leads to a bundle that is already listed under its real path. It may neither add a
    // second entry nor replace that path as the id.
    ASSERT_TRUE(QFile::link(kept, f.user + QStringLiteral("/Linked.app")));

    const QList<AppEntry> entries = Apps::scan(f.locations);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].id, kept);
}

// The second bundle is 64 times as large and lies in the folder listed later. Neither its size nor
// its different name helps it: the order of the folders alone decides which of the two is kept.
TEST(ApplicationsScan, OfOneIdentifierTheFirstFolderWins)
{
    Fixture f;
    const QString first
        = AppBundleFixture::make(f.system, QStringLiteral("Same.app"),
                                 keys(QStringLiteral("com.same.app"), QStringLiteral("First")), Form::xml, 4096);
    AppBundleFixture::make(f.user, QStringLiteral("Same Copy.app"),
                           keys(QStringLiteral("com.same.app"), QStringLiteral("Second")), Form::binary, 256 * 1024);
    const QList<AppEntry> entries = Apps::scan(f.locations);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].id, first);
    EXPECT_EQ(entries[0].name, QStringLiteral("First"));
}

// Sorting by size has to be stable. Two bundles of 8192 bytes tie behind one of 512 KiB, and the
// tie is settled by the order of the folders, not by which bundle was created first.
TEST(ApplicationsScan, EqualSizesKeepTheOrderTheyWereFoundIn)
{
    Fixture f;
    // The home folder's bundle comes second although it is listed in the folder met later.
    const QString user
        = AppBundleFixture::make(f.user, QStringLiteral("B.app"), keys(QStringLiteral("com.b")), Form::xml, 8192);
    const QString system
        = AppBundleFixture::make(f.system, QStringLiteral("A.app"), keys(QStringLiteral("com.a")), Form::xml, 8192);
    const QString big
        = AppBundleFixture::make(f.user, QStringLiteral("C.app"), keys(QStringLiteral("com.c")), Form::xml, 512 * 1024);
    const QList<AppEntry> entries = Apps::scan(f.locations);
    ASSERT_EQ(entries.size(), 3);
    // The tie has to be real, or the order checked below would say nothing about ties. Both
    // bundles use the same form, the same payload and identifiers of equal length.
    ASSERT_EQ(entries[1].sizeBytes, entries[2].sizeBytes);
    EXPECT_EQ(entries[0].id, big);
    EXPECT_EQ(entries[1].id, system);
    EXPECT_EQ(entries[2].id, user);
}

TEST(ApplicationsScan, AMissingFolderGivesNothingAndTheScanRunsOffTheCaller)
{
    Fixture f;
    AppBundleFixture::make(f.user, QStringLiteral("Only.app"), keys(QStringLiteral("com.only")));
    Apps::Locations locations = f.locations;
    // The missing folder comes first, so the scan has to carry on past it to find the one bundle
    // in the home folder.
    locations.applicationFolders.prepend(f.home.path(QStringLiteral("Nowhere")));
    auto executor = std::make_shared<ManualExecutor>();
    const auto result = Apps::scan(executor, locations);
    // Work given to the manual executor waits for runAll. A result that was ready here would mean
    // the scan had run inside the call, on the caller's thread.
    EXPECT_FALSE(result.isReady());
    executor->runAll();
    ASSERT_TRUE(result.isReady());
    ASSERT_EQ(result.value()->size(), 1);
    EXPECT_EQ(result.value()->front().bundleID, QStringLiteral("com.only"));
}

TEST(ApplicationsScan, TheStandardFoldersFollowTheHomeFolder)
{
    TempHome home;
    // The temporary home has to exist before this call, because two of the expected folders and
    // the home itself are paths inside it. The system folders come first, so they win when an
    // identifier occurs twice.
    const auto locations = Apps::Locations::standard();
    EXPECT_EQ(locations.applicationFolders,
              (QStringList{QStringLiteral("/opt"), QStringLiteral("/var/lib/flatpak/app"), QStringLiteral("/var/lib/snapd/snaps"),
                           home.path(QStringLiteral(".local/share/flatpak/app")), home.path(QStringLiteral("Applications"))}));
    EXPECT_EQ(locations.home, home.home());
}

// Empty parts are skipped before the second one is taken: "a..b.c" gives "B", while "..x.." has
// only one part left and gives "Unknown". Each word gets a capital and the rest becomes lower
// case, as in "ACME" to "Acme". Only the second part counts, so "apple.com.x" gives "Com".
TEST(ApplicationsDeveloper, ComesFromTheIdentifier)
{
    const std::pair<const char*, const char*> cases[] = {
        {"com.apple.Safari", "Apple"},
        {"single", "Unknown"},
        {"", "Unknown"},
        {"..x..", "Unknown"},
        {"com.Apple.Example", "Apple"},
        {"org.example.editor", "Example"},
        {"com.ACME.tool", "Acme"},
        {"a..b.c", "B"},
        {"com.my company.app", "My Company"},
        {"com.élan.app", "Élan"},
        {"apple.com.x", "Com"},
    };
    for (const auto& [identifier, developer] : cases)
        EXPECT_EQ(Apps::developer(QString::fromUtf8(identifier)), QString::fromUtf8(developer)) << identifier;
}

// The word for an unknown developer is translated, while a name taken from the identifier stays
// the same in each language.
TEST(ApplicationsDeveloper, TheFixedTextsFollowTheLanguage)
{
    L10n::setLanguage(QStringLiteral("de"));
    EXPECT_EQ(Apps::developer(QStringLiteral("single")), QStringLiteral("Unbekannt"));
    EXPECT_EQ(Apps::developer(QStringLiteral("com.apple.Safari")), QStringLiteral("Apple"));
    // The language is shared by the whole program, and other tests expect "Unknown". The checks
    // above do not stop the test when they fail, so this line is still reached.
    L10n::setLanguage(QStringLiteral("en"));
}

// An identifier has to keep its tone from run to run, so the table pins exact results. It includes
// the empty identifier, which has a tone too, and two neighbouring letters that get different
// ones.
TEST(ApplicationsTone, HashesTheIdentifiersScalars)
{
    const std::pair<const char*, Tone> cases[] = {
        {"", Tone::teal},
        {"a", Tone::amber},
        {"abc", Tone::rose},
        {"com.apple.Safari", Tone::rose},
        {"b", Tone::green},  // 98
        {"\xF0\x9F\x98\x80", Tone::amber},  // U+1F600 is one scalar: 128512, not two UTF-16 units
        {"com.example.a-rather-long-identifier-that-wraps-many-times", Tone::blue},
    };
    for (const auto& [identifier, tone] : cases)
        EXPECT_EQ(Apps::tone(QString::fromUtf8(identifier)), tone) << identifier;
}

// A preference file counts when it lies directly in Preferences, ends in ".plist" and starts with
// the name or the identifier. Here that gives 100 + 200 + 300 = 600. The 600 bytes under ByHost
// are not part of that sum, as they lie one folder deeper.
TEST(ApplicationsSupportSize, CountsFoldersAndPreferenceFilesByNameAndIdentifier)
{
    TempHome home;
    writeFiles(home, {{"Library/Application Support/Example/a", 9000},
                      {"Library/Application Support/com.example.app/b", 5000},
                      {"Library/Caches/Example/c", 7000},
                      {"Library/Caches/com.example.app/d", 3000},
                      {"Library/Preferences/com.example.app.plist", 100},
                      {"Library/Preferences/Example Settings.plist", 200},
                      {"Library/Preferences/com.example.app.agent.plist", 300},
                      {"Library/Preferences/com.other.app.plist", 400},
                      {"Library/Preferences/example.lower.plist", 500},  // prefixes are case-sensitive
                      {"Library/Preferences/ByHost/com.example.app.plist", 600}});
    // A folder that starts with the identifier adds nothing to the preferences.
    home.mkdir(QStringLiteral("Library/Preferences/com.example.app.folder"));

    const auto [support, cache]
        = Apps::supportSize(QStringLiteral("Example"), QStringLiteral("com.example.app"), home.home());
    EXPECT_EQ(support, measured(home.path(QStringLiteral("Library/Application Support/Example")))
                           + measured(home.path(QStringLiteral("Library/Application Support/com.example.app"))) + 600);
    EXPECT_EQ(cache, measured(home.path(QStringLiteral("Library/Caches/Example")))
                         + measured(home.path(QStringLiteral("Library/Caches/com.example.app"))));
    // Both sides of the comparison above come from measuring, so two zeros would match as well.
    // This rules that out.
    EXPECT_GT(cache, 0);
}

// Name and identifier lead to the same folder and the same preference file. Counted once per term,
// the file would give 200 instead of 100 and the cache would double.
TEST(ApplicationsSupportSize, ANameEqualToTheIdentifierCountsItsFoldersOnce)
{
    TempHome home;
    writeFiles(home, {{"Library/Caches/same/c", 7000}, {"Library/Preferences/same.plist", 100}});
    const auto [support, cache] = Apps::supportSize(QStringLiteral("same"), QStringLiteral("same"), home.home());
    EXPECT_EQ(support, 100);
    EXPECT_EQ(cache, measured(home.path(QStringLiteral("Library/Caches/same"))));
}

// Terms are joined to Library paths and used as prefixes, so they must be one plain file name. An
// empty term would match every preference file, and "../Caches" would lead out of Application
// Support into the caches. Such a term adds zero and leaves the other term in force.
TEST(ApplicationsSupportSize, ATermThatIsNoSinglePathPartAddsNothing)
{
    TempHome home;
    // Plenty for a bad term to reach: the Library itself, a neighbouring folder, every preference file.
    writeFiles(home, {{"Library/Application Support/Other/a", 9000},
                      {"Library/Caches/Other/c", 9000},
                      {"Library/Caches/x/c", 9000},
                      {"Library/Preferences/anything.plist", 100}});
    const char* bad[] = {"", ".", "..", "../Caches", "Other/..", "a/b", "/"};
    for (const char* term : bad) {
        const QString text = QString::fromLatin1(term);
        // The other term matches no file in this home, so a sum above zero could only come from
        // the bad one. Both positions are tried because name and identifier are separate
        // arguments.
        EXPECT_EQ(Apps::supportSize(text, QStringLiteral("com.unrelated.app"), home.home()),
                  std::make_pair(qint64(0), qint64(0)))
            << "name " << term;
        EXPECT_EQ(Apps::supportSize(QStringLiteral("Unrelated"), text, home.home()),
                  std::make_pair(qint64(0), qint64(0)))
            << "identifier " << term;
    }
    for (const char* term : bad)
        EXPECT_FALSE(Apps::isPathComponent(QString::fromLatin1(term))) << term;
    // File system calls take a path only up to its first null character, so this text would reach
    // a file named "a".
    EXPECT_FALSE(Apps::isPathComponent(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")));
    // Only one dot and two dots have a special meaning in a path; three dots are an ordinary file
    // name.
    EXPECT_TRUE(Apps::isPathComponent(QStringLiteral("...")));
    EXPECT_TRUE(Apps::isPathComponent(QStringLiteral("Example Settings")));
}

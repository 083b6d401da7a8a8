// The real engine script, installed and run by the runtime in a temporary home.
#include "EngineScan.h"
#include "Platform/Paths.h"
#include "Services/DunlinRuntime.h"
#include "Support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Failure = DunlinRuntime::Failure;

namespace {

const QStringList kEmitOrder = {
    "External volume", "System", "User essentials", "App caches", "Browsers", "Cloud & Office",
    "Developer tools", "Apps & utilities", "Virtualization", "Application Support", "App leftovers",
    "Apple Silicon updates", "Device backups & firmware", "Time Machine", "Large files", "Project artifacts",
};

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DunlinEngineTest : public testing::Test {
protected:
    TempHome home;

    QString cleanListPath() const { return home.path(QStringLiteral(".config/dunlin/clean-list.txt")); }
    void seed(const QStringList& files) const { seedFiles(home, files); }
    EngineScan dryRun() const { return EngineScan::run(home); }
};

}  // namespace

TEST_F(DunlinEngineTest, ReportsEachCacheUnderItsSection)
{
    struct Case {
        QStringList files;
        QString item;
        QString section;
    };
    const Case cases[] = {
        {{".cache/fontconfig/abc-le64.cache-8"}, ".cache/fontconfig", "System"},
        {{".cache/thumbnails/normal/a.png", ".cache/thumbnails/large/b.png"}, ".cache/thumbnails", "User essentials"},
        {{".xsession-errors.old"}, ".xsession-errors.old", "User essentials"},
        {{".config/Code/logs/20261219T1000/main.log"}, ".config/Code/logs/20261219T1000", "User essentials"},
        {{"Library/Logs/Installer.log"}, "Library/Logs/Installer.log", "User essentials"},
        {{".cache/some app/blob"}, ".cache/some app", "App caches"},
        {{".cache/my  # 5B, 9 items/blob"}, ".cache/my  # 5B, 9 items", "App caches"},
        {{".var/app/org.gnome.Maps/cache/tiles/1.png"}, ".var/app/org.gnome.Maps/cache/tiles", "App caches"},
        {{".cache/mozilla/firefox/p.default/cache2/entries/A"}, ".cache/mozilla", "Browsers"},
        {{".cache/google-chrome/Default/Cache/Cache_Data/f_0001"}, ".cache/google-chrome", "Browsers"},
        {{"Library/Caches/com.apple.Safari/Cache.db"}, "Library/Caches/com.apple.Safari", "Browsers"},
        {{"Dropbox/.dropbox.cache/2026-12-01/old.pdf"}, "Dropbox/.dropbox.cache/2026-12-01", "Cloud & Office"},
        {{".cache/pip/http-v2/a/b"}, ".cache/pip", "Developer tools"},
        {{".cache/yarn/v6/npm-left-pad/index.js"}, ".cache/yarn", "Developer tools"},
        {{".cache/go-build/00/0011-d", ".cache/go-build/trim.txt"}, ".cache/go-build", "Developer tools"},
        {{".cache/pypoetry/cache/repositories/pypi/x"}, ".cache/pypoetry/cache", "Developer tools"},
        {{".npm/_cacache/index-v5/00/x"}, ".npm/_cacache", "Developer tools"},
        {{".yarn/berry/cache/lodash.zip"}, ".yarn/berry/cache", "Developer tools"},
        {{".cargo/registry/cache/index.crates.io-6f17d22b/serde-1.0.crate"}, ".cargo/registry/cache/index.crates.io-6f17d22b", "Developer tools"},
        {{".gradle/caches/modules-2/files-2.1/a.jar"}, ".gradle/caches/modules-2", "Developer tools"},
        {{".config/Slack/Crashpad/completed/a.dmp"}, ".config/Slack/Crashpad/completed/a.dmp", "Apps & utilities"},
        {{".mozilla/firefox/Crash Reports/pending/b.dmp"}, ".mozilla/firefox/Crash Reports/pending/b.dmp", "Apps & utilities"},
        {{".config/Code/Cache/Cache_Data/data_0"}, ".config/Code/Cache/Cache_Data", "Application Support"},
        {{".config/Code/GPUCache/index"}, ".config/Code/GPUCache/index", "Application Support"},
        {{"Library/Application Support/Discord/Code Cache/js/x"}, "Library/Application Support/Discord/Code Cache/js", "Application Support"},
    };
    for (const Case& c : cases)
        seed(c.files);

    const EngineScan scan = dryRun();

    EngineItems expected;
    for (const Case& c : cases)
        expected[c.item] = {c.section, scan.streamed.count(c.item) ? scan.streamed.at(c.item).bytes : -1, c.files.size()};
    EXPECT_EQ(scan.streamed, expected);
    EXPECT_EQ(scan.listed, scan.streamed);
    EXPECT_TRUE(scan.strayLines.isEmpty()) << scan.strayLines.join(QLatin1Char('\n')).toStdString();
    for (const auto& [path, item] : scan.streamed)
        EXPECT_TRUE(item.bytes >= 3072 && item.bytes % 1024 == 0) << path.toStdString() << " " << item.bytes;
}

TEST_F(DunlinEngineTest, HeadersFollowTheEmitOrderEvenInAnEmptyHome)
{
    const EngineScan scan = dryRun();
    EXPECT_TRUE(scan.streamed.empty());
    EXPECT_TRUE(scan.strayLines.isEmpty());
    EXPECT_EQ(scan.headers, kEmitOrder);  // every one, though nothing was found
    EXPECT_EQ(scan.listedTitles, kEmitOrder);
    EXPECT_TRUE(QFileInfo(cleanListPath()).isFile());
}

// The running session keeps writing to it, so it is worth offering only once it has run away.
TEST_F(DunlinEngineTest, OffersTheCurrentSessionLogOnlyWhenLarge)
{
    struct Case {
        qint64 size;
        bool offered;
    };
    for (const Case c : {Case{4000, false}, Case{50 * 1024 * 1024, false}, Case{60 * 1024 * 1024, true}}) {
        QFile log(home.write(QStringLiteral(".xsession-errors"), "Xlib: extension missing\n"));
        ASSERT_TRUE(log.resize(c.size));  // sparse: what it holds on disk stays small
        const EngineScan scan = dryRun();
        const auto found = scan.streamed.find(QStringLiteral(".xsession-errors"));
        EXPECT_EQ(found != scan.streamed.end(), c.offered) << c.size;
        if (found != scan.streamed.end()) {
            EXPECT_EQ(found->second.section, QStringLiteral("User essentials"));
        }
    }
}

// One item still says "1 items": the app's reader wants the word.
TEST_F(DunlinEngineTest, ACountOfOneKeepsTheItemsWord)
{
    seed({".cache/single/blob"});
    QStringList lines;
    DunlinRuntime::runStreaming({QStringLiteral("clean"), QStringLiteral("--dry-run")}, 120, [&](const QString& line) {
        if (line.startsWith(QStringLiteral("→ ")))
            lines << line;
    });
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(", 1 items"))) << lines[0].toStdString();
    EXPECT_TRUE(readFile(cleanListPath()).contains("/.cache/single  # "));
    EXPECT_TRUE(readFile(cleanListPath()).contains("B, 1 items\n"));
}

TEST_F(DunlinEngineTest, ListsNothingOutsideTheHome)
{
    const QString outside = home.root() + QStringLiteral("/elsewhere");
    for (const char* folder : {"cache/pip", "config/Code/logs/1", "config/Code/Cache/data", "data/pnpm/store/v3"})
        home.write(QStringLiteral("../elsewhere/%1/blob").arg(QString::fromUtf8(folder)), QByteArray(3000, 'x'));
    seed({".cache/kept/blob"});
    QFile::link(outside, home.path(QStringLiteral(".cache/elsewhere-link")));
    const QByteArray cases[][3] = {
        {QFile::encodeName(outside + QStringLiteral("/cache")), QFile::encodeName(outside + QStringLiteral("/config")),
         QFile::encodeName(outside + QStringLiteral("/data"))},
        {"/", "/", "/"},
        {"relative/cache", "relative/config", "relative/data"},
    };
    for (const auto& [cache, config, data] : cases) {
        qputenv("XDG_CACHE_HOME", cache);
        qputenv("XDG_CONFIG_HOME", config);
        qputenv("XDG_DATA_HOME", data);
        EXPECT_EQ(itemPaths(dryRun().streamed), QStringList{QStringLiteral(".cache/kept")}) << cache.constData();
    }
}

TEST_F(DunlinEngineTest, LeavesOutWhatIsPersonalLinkedEmptyOrUnlistable)
{
    seed({"Documents/report.txt", ".config/app/settings.json", ".local/share/keyrings/login.keyring", ".ssh/id_ed25519",
          ".cache/pypoetry/virtualenvs/env/bin/python", "Linked target/Cache/blob", "Documents/photo.jpg",
          ".cache/two\nlines/blob", ".cache/kept/blob"});
    // A name in Latin-1 bytes, which the UTF-8 list cannot hold.
    const QByteArray latin1 = QFile::encodeName(home.path(QStringLiteral(".cache/"))) + "caf\xe9";
    ASSERT_EQ(::mkdir(latin1.constData(), 0700), 0);
    QFile blob;
    ASSERT_TRUE(blob.open(::open((latin1 + "/blob").constData(), O_WRONLY | O_CREAT, 0600), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
    blob.write(QByteArray(3000, 'x'));
    blob.close();
    QFile::link(home.path(QStringLiteral("Documents")), home.path(QStringLiteral(".cache/documents-link")));
    QFile::link(home.path(QStringLiteral("Linked target")), home.path(QStringLiteral(".config/Linked")));
    QFile::link(home.path(QStringLiteral("Documents/report.txt")), home.path(QStringLiteral(".cache/file-link")));
    home.mkdir(QStringLiteral(".cache/empty/inside"));
    ::mkfifo(QFile::encodeName(home.path(QStringLiteral(".cache/a-fifo"))).constData(), 0600);

    const EngineScan scan = dryRun();
    ::unlink((latin1 + "/blob").constData());  // QTemporaryDir cannot remove a name that is not UTF-8
    ::rmdir(latin1.constData());
    EXPECT_EQ(itemPaths(scan.streamed), QStringList{QStringLiteral(".cache/kept")});
    EXPECT_EQ(scan.listed, scan.streamed);
}

TEST_F(DunlinEngineTest, SkipsFoldersItCannotRead)
{
    seed({".cache/locked/blob", ".cache/open/blob", ".cache/partly/inner/blob", ".cache/partly/blob"});
    QFile::setPermissions(home.path(QStringLiteral(".cache/locked")), QFileDevice::WriteOwner);
    QFile::setPermissions(home.path(QStringLiteral(".cache/partly/inner")), QFileDevice::WriteOwner);
    runAsUnprivilegedUser(home, [&] { EXPECT_EQ(itemPaths(dryRun().streamed), QStringList{QStringLiteral(".cache/open")}); });
    QFile::setPermissions(home.path(QStringLiteral(".cache/locked")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(home.path(QStringLiteral(".cache/partly/inner")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(DunlinEngineTest, HonoursEveryWhitelistedPath)
{
    seed({".cache/pip/a", ".cache/yarn/b", ".cache/thumbnails/c", ".cargo/registry/cache/idx/d.crate",
          ".cache/mozilla/firefox/keep/e", ".cache/mozilla/firefox/drop/f", ".cache/mozilla/other/g",
          ".cache/go-build/h", ".cache/spaced name/i", ".cache/ccache/j"});
    home.write(QStringLiteral(".config/dunlin/whitelist"),
               "\xef\xbb\xbf" + home.path(QStringLiteral(".cache/ccache")).toUtf8() + "\n"  // a byte-order mark first
               "# my own notes\n"
               "\n"
               "   \n"
               "relative/path\n"
               "~/.cache/yarn\n" +
                   home.path(QStringLiteral(".cache/thumbnails/")).toUtf8() + "\r\n"
                   "\n"
                   "# >>> managed by Brimlet \xe2\x80\x94 do not edit inside this block >>>\n" +
                   home.path(QStringLiteral(".cache/pip")).toUtf8() + "\n" +
                   home.path(QStringLiteral(".cargo")).toUtf8() + "\n" +
                   home.path(QStringLiteral(".cache/mozilla/firefox/keep")).toUtf8() + "\n" +
                   home.path(QStringLiteral(".cache/spaced name")).toUtf8() + "\n"
                   "# <<< managed by Brimlet <<<\n");

    const EngineScan scan = dryRun();
    EXPECT_EQ(itemPaths(scan.streamed), (QStringList{QStringLiteral(".cache/go-build"), QStringLiteral(".cache/mozilla/firefox/drop"),
                                                 QStringLiteral(".cache/mozilla/other")}));
    EXPECT_EQ(scan.listed, scan.streamed);
}

TEST_F(DunlinEngineTest, DeletesNothingAndReplacesTheListWhole)
{
    seed({".cache/pip/a", ".cache/thumbnails/normal/b.png", ".config/Code/Cache/Cache_Data/c", "Documents/d.txt"});
    home.write(QStringLiteral(".config/dunlin/clean-list.txt"), "/stale/entry  # 1B, 1 items\n");
    DunlinRuntime::ensureInstalled();
    const QStringList before = homeListing(home);

    const EngineScan scan = dryRun();
    EXPECT_EQ(scan.streamed.size(), 3u);
    EXPECT_EQ(homeListing(home), before);
    EXPECT_FALSE(readFile(cleanListPath()).contains("/stale/entry"));
    EXPECT_EQ(QDir(home.path(QStringLiteral(".config/dunlin"))).entryList({QStringLiteral(".clean-list.*")}, QDir::Files | QDir::Hidden),
              QStringList());
}

TEST_F(DunlinEngineTest, HistoryListsItsOwnRunsNewestFirst)
{
    home.write(QStringLiteral(".config/dunlin/history"),
               "2026-01-01T08:00:00Z\tscan\t3\n"
               "not a session line\n"
               "2026-02-01T08:00:00Z\tscan\t5\n");
    seed({".cache/pip/a", ".cache/pip/b", ".cache/yarn/c"});
    dryRun();

    const auto all = DunlinRuntime::runJSON<nlohmann::json>({"history", "--json", "--limit", "25"}, 120);
    ASSERT_EQ(all.at("sessions").size(), 3u);
    const nlohmann::json& latest = all["sessions"][0];
    EXPECT_EQ(latest.at("command"), "scan");
    EXPECT_EQ(latest.at("items"), 3);
    EXPECT_TRUE(QDateTime::fromString(QString::fromStdString(latest.at("started_at").get<std::string>()), Qt::ISODate).isValid());
    EXPECT_EQ(all["sessions"][1], (nlohmann::json{{"command", "scan"}, {"started_at", "2026-02-01T08:00:00Z"}, {"items", 5}}));
    EXPECT_EQ(all["sessions"][2].at("started_at"), "2026-01-01T08:00:00Z");

    const auto two = DunlinRuntime::runJSON<nlohmann::json>({"history", "--json", "--limit", "2"}, 120);
    EXPECT_EQ(two.at("sessions").size(), 2u);
}

TEST_F(DunlinEngineTest, HistoryOfAFreshHomeIsEmpty)
{
    EXPECT_EQ(DunlinRuntime::runJSON<nlohmann::json>({"history", "--json", "--limit", "25"}, 120),
              (nlohmann::json{{"sessions", nlohmann::json::array()}}));
}

TEST_F(DunlinEngineTest, AnythingElseIsAUsageError)
{
    const QStringList cases[] = {
        {},
        {"clean"},
        {"clean", "--dry-run", "--extra"},
        {"clean", "--force"},
        {"history"},
        {"history", "--json", "--limit"},
        {"history", "--json", "--limit", "ten"},
        {"purge"},
        {"--version", "now"},
    };
    for (const QStringList& arguments : cases) {
        try {
            DunlinRuntime::run(arguments, 120);
            ADD_FAILURE() << arguments.join(' ').toStdString() << ": accepted";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.status(), 2) << arguments.join(' ').toStdString();
            EXPECT_TRUE(failure.message().startsWith(QStringLiteral("usage: dunlin"))) << arguments.join(' ').toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(cleanListPath()));
}

TEST_F(DunlinEngineTest, VersionNamesTheBundledRevision)
{
    const QString revision = QString::fromUtf8(readFile(Paths::resources() + QStringLiteral("/Dunlin.revision"))).trimmed();
    ASSERT_FALSE(revision.isEmpty());
    EXPECT_EQ(DunlinRuntime::run({"--version"}, 120), QStringLiteral("dunlin 1.0.0 (revision %1)\n").arg(revision));
}

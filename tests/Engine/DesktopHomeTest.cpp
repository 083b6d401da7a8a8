// The real engine in a home laid out like a lived-in desktop's: browsers, Electron apps, package
// managers, snaps, Flatpaks, Wine, Steam, caches that hold the user's state and planted links.
// Each location is checked for what is offered from it, and under which section.
#include "EngineScan.h"
#include "Services/DunlinRuntime.h"

#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// One row of the desktop: the files to create, and what the engine must offer because of them.
// SetUp() seeds every row, and expected() turns the rows with an offered path into the result the
// scan must give. A file that has to stay belongs in a row with nullptr, since only those rows are
// checked file by file in the second test. The struct must remain an aggregate, as the table fills
// it with braces.
struct Location {
    // Paths relative to the home, each listed once in the whole table: expected() counts the
    // entries here, so a path written twice would count as 2 while the home holds a single file.
    QStringList files;
    // Also relative to the home, and either a folder or a single file: .cargo/git/db/tokio-3f1a
    // stands for all below it, .xsession-errors.old for itself. A null pointer and not an empty
    // string marks a row that stays, as expected() tests the pointer.
    const char* offered;  // nullptr: nothing of it is offered
    const char* section = "";
};

// clang-format off
const Location kDesktop[] = {
    // Chromium-family browsers: per profile (a folder with Preferences) and for the whole browser.
    {{".config/google-chrome/Local State", ".config/google-chrome/Default/Preferences", ".config/google-chrome/Default/Cookies",
      ".config/google-chrome/Default/Login Data", ".config/google-chrome/Default/History", ".config/google-chrome/Default/Bookmarks",
      ".config/google-chrome/Default/Local Storage/leveldb/000003.log", ".config/google-chrome/Default/Service Worker/Database/000001.log",
      ".config/google-chrome/Profile 1/Preferences"}, nullptr},
    {{".config/google-chrome/Default/Service Worker/CacheStorage/4b1c/index", ".config/google-chrome/Default/Service Worker/CacheStorage/4b1c/0a/1"},
     ".config/google-chrome/Default/Service Worker/CacheStorage", "Browsers"},
    {{".config/google-chrome/Default/Service Worker/ScriptCache/index"}, ".config/google-chrome/Default/Service Worker/ScriptCache", "Browsers"},
    {{".config/google-chrome/Default/GPUCache/data_0", ".config/google-chrome/Default/GPUCache/index"}, ".config/google-chrome/Default/GPUCache", "Browsers"},
    {{".config/google-chrome/Default/Code Cache/js/index"}, ".config/google-chrome/Default/Code Cache", "Browsers"},
    {{".config/google-chrome/Profile 1/GPUCache/data_1"}, ".config/google-chrome/Profile 1/GPUCache", "Browsers"},
    {{".config/google-chrome/ShaderCache/data_0"}, ".config/google-chrome/ShaderCache", "Browsers"},
    {{".config/google-chrome/GrShaderCache/data_0"}, ".config/google-chrome/GrShaderCache", "Browsers"},
    {{".config/google-chrome/Snapshots/GPUCache/data_0"}, nullptr},  // not a profile
    {{".config/BraveSoftware/Brave-Browser/Default/Preferences"}, nullptr},
    {{".config/BraveSoftware/Brave-Browser/Default/GPUCache/data_0"}, ".config/BraveSoftware/Brave-Browser/Default/GPUCache", "Browsers"},
    {{".config/opera/Preferences", ".config/opera/Cookies"}, nullptr},  // its one profile is the browser's folder
    {{".config/opera/Code Cache/js/index"}, ".config/opera/Code Cache", "Browsers"},
    {{".config/opera/GPUCache/data_0"}, ".config/opera/GPUCache", "Browsers"},
    {{".config/vivaldi/Default/Preferences"}, nullptr},
    {{".config/vivaldi/Default/Code Cache/wasm/index"}, ".config/vivaldi/Default/Code Cache", "Browsers"},
    {{".config/microsoft-edge/Default/Preferences"}, nullptr},
    {{".config/microsoft-edge/Default/Service Worker/CacheStorage/9f/index"}, ".config/microsoft-edge/Default/Service Worker/CacheStorage", "Browsers"},
    {{".config/chromium/Default/Preferences"}, nullptr},
    {{".config/chromium/GrShaderCache/data_0"}, ".config/chromium/GrShaderCache", "Browsers"},
    {{".var/app/com.google.Chrome/config/google-chrome/Default/Preferences"}, nullptr},
    {{".var/app/com.google.Chrome/config/google-chrome/Default/GPUCache/data_0"}, ".var/app/com.google.Chrome/config/google-chrome/Default/GPUCache", "Browsers"},
    {{".cache/google-chrome/Default/Cache/Cache_Data/f_000001"}, ".cache/google-chrome", "Browsers"},
    // Firefox: its disk cache, and the crash dumps of its profiles.
    {{".mozilla/firefox/profiles.ini", ".mozilla/firefox/x1y2.default-release/prefs.js",
      ".mozilla/firefox/x1y2.default-release/places.sqlite", ".mozilla/firefox/Crash Reports/crashreporter.ini"}, nullptr},
    {{".mozilla/firefox/x1y2.default-release/minidumps/5e6f.dmp"}, ".mozilla/firefox/x1y2.default-release/minidumps/5e6f.dmp", "Apps & utilities"},
    {{".mozilla/firefox/x1y2.default-release/minidumps/5e6f.extra"}, ".mozilla/firefox/x1y2.default-release/minidumps/5e6f.extra", "Apps & utilities"},
    {{".mozilla/firefox/Crash Reports/submitted/bp-7a8b.txt"}, ".mozilla/firefox/Crash Reports/submitted/bp-7a8b.txt", "Apps & utilities"},
    {{".cache/mozilla/firefox/x1y2.default-release/cache2/entries/0A1B"}, ".cache/mozilla", "Browsers"},
    // Electron applications: logs only for those known to write them, their web caches, VS Code's own.
    {{".config/Code/User/settings.json", ".config/Code/User/globalStorage/state.vscdb", ".config/Code/storage.json"}, nullptr},
    {{".config/Code/logs/20261219T100000/main.log", ".config/Code/logs/20261219T100000/window1/renderer.log"},
     ".config/Code/logs/20261219T100000", "User essentials"},
    {{".config/Code/CachedData/1a2b3c/chrome/js/4d.code"}, ".config/Code/CachedData/1a2b3c", "Application Support"},
    {{".config/Code/CachedExtensionVSIXs/ms-python.python-2024.1.0"}, ".config/Code/CachedExtensionVSIXs/ms-python.python-2024.1.0", "Application Support"},
    {{".config/Code/Cache/Cache_Data/data_0"}, ".config/Code/Cache/Cache_Data", "Application Support"},
    {{".config/Code/Crashpad/completed/9c.dmp"}, ".config/Code/Crashpad/completed/9c.dmp", "Apps & utilities"},
    {{".config/Slack/storage/root-state.json"}, nullptr},
    {{".config/Slack/logs/browser.log"}, ".config/Slack/logs/browser.log", "User essentials"},
    {{".config/Slack/Code Cache/js/index"}, ".config/Slack/Code Cache/js", "Application Support"},
    {{".config/myjournal/logs/2026-12-01.txt", ".config/myjournal/journal.db"}, nullptr},  // not a known Electron app
    {{".config/Code/Service Worker/CacheStorage/ab12/index"}, ".config/Code/Service Worker/CacheStorage", "Application Support"},
    {{".config/Code/Service Worker/ScriptCache/index"}, ".config/Code/Service Worker/ScriptCache", "Application Support"},
    {{".config/Code/Service Worker/Database/000001.log"}, nullptr},
    {{".config/discord/Service Worker/CacheStorage/cd34/index"}, ".config/discord/Service Worker/CacheStorage", "Application Support"},
    {{".config/Signal/Service Worker/ScriptCache/index"}, ".config/Signal/Service Worker/ScriptCache", "Application Support"},
    {{".config/Microsoft/Microsoft Teams/Service Worker/CacheStorage/ef56/index"},
     ".config/Microsoft/Microsoft Teams/Service Worker/CacheStorage", "Application Support"},
    {{".config/myjournal/Service Worker/CacheStorage/77/index"}, nullptr},  // not a known Electron app
    // Package managers; the developer tools' section starts unticked in the app.
    {{".cache/pip/http-v2/a/b/c"}, ".cache/pip", "Developer tools"},
    {{"go/pkg/mod/cache/download/golang.org/x/text/@v/v0.14.0.zip", "go/pkg/mod/golang.org/x/text@v0.14.0/go.mod"}, "go/pkg/mod", "Developer tools"},
    {{"go/src/hello/main.go", "go/bin/gopls"}, nullptr},
    {{".m2/repository/org/apache/commons/commons-lang3/3.14.0/commons-lang3-3.14.0.jar"}, ".m2/repository", "Developer tools"},
    {{".m2/settings.xml"}, nullptr},
    {{".cargo/registry/index/index.crates.io-6f17d22bba15001f/config.json"}, ".cargo/registry/index/index.crates.io-6f17d22bba15001f", "Developer tools"},
    {{".cargo/registry/src/index.crates.io-6f17d22bba15001f/serde-1.0.200/src/lib.rs"}, ".cargo/registry/src/index.crates.io-6f17d22bba15001f", "Developer tools"},
    {{".cargo/registry/cache/index.crates.io-6f17d22bba15001f/serde-1.0.200.crate"}, ".cargo/registry/cache/index.crates.io-6f17d22bba15001f", "Developer tools"},
    {{".cargo/git/checkouts/tokio-3f1a/5d2c/Cargo.toml"}, ".cargo/git/checkouts/tokio-3f1a", "Developer tools"},
    {{".cargo/git/db/tokio-3f1a/HEAD"}, ".cargo/git/db/tokio-3f1a", "Developer tools"},
    {{".cargo/bin/cargo", ".cargo/config.toml"}, nullptr},
    // Gradle: its downloaded dependencies and distributions, and the daemons' logs.
    {{".gradle/caches/modules-2/files-2.1/junit/junit/4.13.2/junit-4.13.2.jar"}, ".gradle/caches/modules-2", "Developer tools"},
    {{".gradle/wrapper/dists/gradle-8.5-bin/5t9huq/gradle-8.5-bin.zip"}, ".gradle/wrapper/dists/gradle-8.5-bin", "Developer tools"},
    {{".gradle/daemon/8.5/daemon-4242.out.log"}, ".gradle/daemon/8.5/daemon-4242.out.log", "Developer tools"},
    {{".gradle/gradle.properties", ".gradle/daemon/8.5/registry.bin"}, nullptr},
    {{".local/share/pnpm/store/v3/files/00/1a2b"}, ".local/share/pnpm/store", "Developer tools"},
    {{".local/share/pnpm/pnpm"}, nullptr},
    {{".npm/_cacache/index-v5/00/1f"}, ".npm/_cacache", "Developer tools"},
    // Snaps: the caches of each revision and the common one; "current" only links to a revision.
    {{"snap/firefox/common/.cache/mozilla/firefox/p/cache2/entries/A"}, "snap/firefox/common/.cache/mozilla", "Browsers"},
    {{"snap/firefox/common/.mozilla/firefox/p.default/minidumps/1.dmp"}, "snap/firefox/common/.mozilla/firefox/p.default/minidumps/1.dmp", "Apps & utilities"},
    {{"snap/spotify/common/.cache/spotify/Data/ab/cdef.file"}, "snap/spotify/common/.cache/spotify", "App caches"},
    {{"snap/telegram-desktop/5000/.cache/fontconfig/x-le64.cache-8"}, "snap/telegram-desktop/5000/.cache/fontconfig", "System"},
    {{"snap/telegram-desktop/5000/.local/share/TelegramDesktop/tdata/key_datas"}, nullptr},
    // Flatpaks: their own cache folders, where the state caches stay too.
    {{".var/app/org.gnome.Maps/cache/tiles/1.png"}, ".var/app/org.gnome.Maps/cache/tiles", "App caches"},
    {{".var/app/org.gnome.Maps/data/maps-places.json", ".var/app/org.gnome.Maps/config/dconf/user"}, nullptr},
    {{".var/app/org.mozilla.firefox/cache/mozilla/firefox/p/cache2/x"}, ".var/app/org.mozilla.firefox/cache/mozilla", "Browsers"},
    {{".var/app/com.jetbrains.PyCharm-Community/cache/JetBrains/PyCharmCE2024.1/LocalHistory/changes.storageData"}, nullptr},
    {{".var/app/com.jetbrains.PyCharm-Community/cache/JetBrains/PyCharmCE2024.1/caches/content.dat"},
     ".var/app/com.jetbrains.PyCharm-Community/cache/JetBrains/PyCharmCE2024.1/caches", "Developer tools"},
    // Wine: the temporary folders of its prefixes, and what winetricks downloaded.
    {{".wine/system.reg", ".wine/drive_c/users/tester/Documents/letter.doc", ".wine/drive_c/Program Files/App/app.exe"}, nullptr},
    {{".wine/drive_c/windows/temp/setup.log"}, ".wine/drive_c/windows/temp/setup.log", "Apps & utilities"},
    {{".wine/drive_c/users/tester/AppData/Local/Temp/~DF12.tmp"}, ".wine/drive_c/users/tester/AppData/Local/Temp/~DF12.tmp", "Apps & utilities"},
    {{".local/share/bottles/bottles/Games/drive_c/users/tester/Temp/msi1.tmp"},
     ".local/share/bottles/bottles/Games/drive_c/users/tester/Temp/msi1.tmp", "Apps & utilities"},
    {{".cache/winetricks/vcrun2019/vc_redist.x64.exe"}, ".cache/winetricks", "Apps & utilities"},
    {{".winetrickscache/corefonts/arial32.exe"}, ".winetrickscache", "Apps & utilities"},
    // Steam: its web cache and the images and pages it fetched; games, saves and settings stay.
    {{".local/share/Steam/appcache/appinfo.vdf", ".local/share/Steam/config/config.vdf", ".local/share/Steam/config/htmlcache/Cookies",
      ".local/share/Steam/steamapps/common/Game/game.bin", ".local/share/Steam/userdata/1/7/remote/save.dat"}, nullptr},
    {{".local/share/Steam/appcache/httpcache/00/1b2c"}, ".local/share/Steam/appcache/httpcache", "App caches"},
    {{".local/share/Steam/appcache/librarycache/440_header.jpg"}, ".local/share/Steam/appcache/librarycache", "App caches"},
    {{".local/share/Steam/config/htmlcache/GPUCache/data_0"}, ".local/share/Steam/config/htmlcache/GPUCache", "App caches"},
    {{".local/share/Steam/config/htmlcache/Code Cache/js/index"}, ".local/share/Steam/config/htmlcache/Code Cache", "App caches"},
    {{".local/share/Steam/steamapps/shadercache/440/fozpipelinesv6/steamapp_pipeline_cache.foz"},
     ".local/share/Steam/steamapps/shadercache/440", "App caches"},
    {{".local/share/Steam/steamapps/libraryfolders.vdf", ".local/share/Steam/steamapps/appmanifest_440.acf"}, nullptr},
    {{".local/share/Steam/logs/content_log.txt"}, ".local/share/Steam/logs/content_log.txt", "User essentials"},
    // Office, Java, GIMP, Zoom and Thunderbird: their caches, temporary files and logs; documents,
    // mail, address books and settings stay.
    {{".config/libreoffice/4/user/registrymodifications.xcu"}, nullptr},
    {{".config/libreoffice/4/user/uno_packages/cache/uno_packages/lu1a.tmp/dict.oxt"},
     ".config/libreoffice/4/user/uno_packages/cache/uno_packages", "Cloud & Office"},
    {{".config/libreoffice/4/user/backup/letter_0.odt"}, ".config/libreoffice/4/user/backup/letter_0.odt", "Cloud & Office"},
    {{".java/deployment/cache/6.0/12/4e5f-1a2b"}, ".java/deployment/cache/6.0", "App caches"},
    {{".java/deployment/deployment.properties"}, nullptr},
    {{".config/GIMP/2.10/tmp/gimp-temp-1.xcf"}, ".config/GIMP/2.10/tmp/gimp-temp-1.xcf", "App caches"},
    {{".config/GIMP/2.10/gimprc"}, nullptr},
    {{".gimp-2.8/tmp/gimp-temp-2.xcf"}, ".gimp-2.8/tmp/gimp-temp-2.xcf", "App caches"},
    {{".zoom/logs/zoom_stdout_stderr.log"}, ".zoom/logs/zoom_stdout_stderr.log", "User essentials"},
    {{".zoom/data/zoomus.enc.db"}, nullptr},
    {{".cache/thunderbird/w1x2.default-release/cache2/entries/A1"}, ".cache/thunderbird", "App caches"},
    {{".thunderbird/w1x2.default-release/cache2/entries/B2"}, ".thunderbird/w1x2.default-release/cache2", "App caches"},
    {{".thunderbird/profiles.ini", ".thunderbird/w1x2.default-release/Mail/Local Folders/Inbox",
      ".thunderbird/w1x2.default-release/abook.sqlite", ".thunderbird/w1x2.default-release/prefs.js"}, nullptr},
    // Downloaded AI models are never offered, wherever their stores are; what else a tool caches is.
    {{".cache/huggingface/hub/models--org--name/blobs/9f86d081884c7d65", ".cache/huggingface/hub/models--org--name/snapshots/main/model.safetensors",
      ".cache/huggingface/datasets/org___set/data.arrow"}, nullptr},
    {{".ollama/models/blobs/sha256-6a0746a1ec1a", ".ollama/models/manifests/registry.ollama.ai/library/llama3/latest"}, nullptr},
    {{".cache/lm-studio/models/org/name/model.gguf", ".lmstudio/models/org/name/model.gguf"}, nullptr},
    {{".cache/torch/hub/checkpoints/resnet50-0676ba61.pth", ".cache/whisper/base.pt", ".cache/gpt4all/model.bin"}, nullptr},
    {{".cache/torch/hub/pytorch_vision_main/hubconf.py"}, ".cache/torch/hub/pytorch_vision_main", "App caches"},
    // The desktop's own.
    {{".cache/thumbnails/normal/a.png"}, ".cache/thumbnails", "User essentials"},
    {{".thumbnails/normal/b.png"}, ".thumbnails", "User essentials"},
    {{".xsession-errors"}, nullptr},  // still written by the running session, and small
    {{".xsession-errors.old"}, ".xsession-errors.old", "User essentials"},
    {{".cache/fontconfig/abc-le64.cache-8"}, ".cache/fontconfig", "System"},
    {{".cache/someapp/blob"}, ".cache/someapp", "App caches"},
    // Caches that hold the user's state.
    {{".cache/ibus/libpinyin/user_bigram.db"}, nullptr},
    {{".cache/JetBrains/IntelliJIdea2024.1/LocalHistory/changes.storageData"}, nullptr},
    {{".cache/JetBrains/IntelliJIdea2024.1/caches/content.dat"}, ".cache/JetBrains/IntelliJIdea2024.1/caches", "Developer tools"},
    {{".cache/JetBrains/IntelliJIdea2024.1/index/stubs.dat"}, ".cache/JetBrains/IntelliJIdea2024.1/index", "Developer tools"},
    {{".cache/Google/AndroidStudio2024.1/LocalHistory/changes.storageData"}, nullptr},
    {{".cache/doc/by-app/org.gnome.Maps/report.pdf"}, nullptr},  // the document portal's name, even unmounted
    {{".cache/obexd/photo.jpg", ".cache/sessions/xfce4-session-laptop:0", ".cache/vim/undo/%home%tester%notes.txt",
      ".cache/keepassxc/keepassxc.ini", ".cache/nheko/nheko/3f2a/data.mdb"}, nullptr},
    // What the planted links lead to.
    {{"Documents/report.txt", "Documents/fake-profile/Preferences", "Documents/fake-profile/GPUCache/data_0"}, nullptr},
};
// clang-format on

class DesktopHome : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test and calls this before the body, so each test
    // starts from a freshly seeded TempHome. The links are added here and not in the table, so
    // expected() knows nothing of them: an item offered at or through a link shows up as a
    // difference in the first test.
    void SetUp() override
    {
        for (const Location& location : kDesktop)
            seedFiles(home, location.files);
        link("Documents", ".cache/documents-link");
        link("Documents/fake-profile", ".config/chromium/Profile 2");
        // An absolute target outside the home. The link lies right in .cache, where folders such
        // as .cache/someapp are offered, so a scan that took it for one more cache folder would
        // offer .cache/outside and fail the comparison.
        link("/etc", ".cache/outside");
        // A second way into the Steam folder: from .steam the target resolves to
        // .local/share/Steam in the home. Items found through it would come up again under
        // .steam/steam, for which the table has no row.
        link("../.local/share/Steam", ".steam/steam");
        link("5000", "snap/telegram-desktop/current");
        // Leads from a Wine prefix to the root of the file system; a walk that followed it would
        // leave the home.
        link("/", ".wine/dosdevices/z:");
        // Unlike the others, this link lies inside an item that is offered. .cache/pip must still
        // count 1 file, the one at http-v2/a/b/c: counting the link, or the documents behind it,
        // would make the number differ.
        link(home.path(QStringLiteral("Documents")), ".cache/pip/documents-link");
    }

    // Creates a symbolic link at a path in the home, with the target stored as it is given. A
    // relative target is therefore read from the folder that holds the link and not from the home:
    // 5000 at snap/telegram-desktop/current means snap/telegram-desktop/5000.
    void link(const QString& target, const QString& at) const
    {
        // All of the path but its last part, since symlink() doesn't create missing folders: for
        // .steam/steam this is .steam, which no row of the table seeds. The folder may also exist
        // already, as .cache does.
        home.mkdir(at.section(QLatin1Char('/'), 0, -2));
        // symlink() fails if something already exists at the path, so a link may not take the name
        // of a seeded file or folder. On failure ASSERT_EQ leaves only this function; SetUp() goes
        // on to the next link, but the test body is then skipped.
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(home.path(at)).constData()), 0) << at.toStdString();
    }

    // Builds the wanted result from the table alone, without looking at the disk, so the scan is
    // compared with the rows and not with itself.
    static EngineItems expected()
    {
        EngineItems items;
        for (const Location& location : kDesktop) {
            // Has to come before the conversion below: a null pointer would become an empty path,
            // and the rows that stay would together add one false item under it.
            if (!location.offered)
                continue;
            const QString offered = QString::fromUtf8(location.offered);
            qint64 files = 0;
            // Goes through the whole table, not only this row, because an item holds all that lies
            // below it, whichever row seeded it. Each comparison adds 0 or 1:
            // .config/Code/logs/20261219T100000 gets 2, for main.log and window1/renderer.log. The
            // equality is for items that are files themselves, and the added slash keeps siblings
            // out: .cache/pip must not count a file in .cache/pipx.
            for (const Location& other : kDesktop)
                for (const QString& file : other.files)
                    files += file == offered || file.startsWith(offered + QLatin1Char('/'));
            // The 0 stands in the place of the bytes, matching what withoutSizes() leaves in the
            // scan's items. A second row with the same offered path would replace this entry, so
            // its section would be the one expected.
            items[offered] = {QString::fromUtf8(location.section), 0, files};
        }
        return items;
    }

    TempHome home;
};

// Sizes are the engine's to measure; the rest must match exactly.
EngineItems withoutSizes(EngineItems items)
{
    // Works on a copy, as the parameter is taken by value; the scan keeps its real sizes for the
    // later comparison of streamed and listed. The items are bound by reference, or the zeroes
    // would be lost with each loop step.
    for (auto& [path, item] : items) {
        // A size is checked for plausibility only: at least 3072 and a whole multiple of 1024.
        // 4096 passes, 3500 fails with a remainder of 428. EXPECT_TRUE reports each bad item and
        // goes on; an ASSERT would not compile here, because it returns without a value.
        EXPECT_TRUE(item.bytes >= 3072 && item.bytes % 1024 == 0) << path.toStdString() << " " << item.bytes;
        item.bytes = 0;
    }
    return items;
}

}  // namespace

TEST_F(DesktopHome, OffersEachLocationsCachesAndNothingElse)
{
    const EngineScan scan = EngineScan::run(home);
    EXPECT_EQ(withoutSizes(scan.streamed), expected());
    // Compared with the sizes left in, so the two results must agree to the byte, not only in
    // paths and sections.
    EXPECT_EQ(scan.listed, scan.streamed);
    EXPECT_TRUE(scan.strayLines.isEmpty()) << scan.strayLines.join(QLatin1Char('\n')).toStdString();
}

// The first test can't catch a table that contradicts itself: were .config/google-chrome/Default
// marked as offered, expected() would count the Cookies file of the nullptr row into it, and a
// matching scan would pass. This one starts from the files that stay, so an offered item that
// swallows one of them fails whatever expected() says.
TEST_F(DesktopHome, NothingOfWhatStaysLiesWithinAnOfferedItem)
{
    const QStringList offered = itemPaths(EngineScan::run(home).listed);
    // With no items the loops below would check nothing and the test would pass, so an empty scan
    // ends it here.
    ASSERT_FALSE(offered.isEmpty());
    for (const Location& location : kDesktop) {
        if (location.offered)
            continue;
        // The kept file may be the item itself or lie anywhere below it. For example
        // .cache/torch/hub/pytorch_vision_main may be offered while
        // .cache/torch/hub/checkpoints/resnet50-0676ba61.pth stays; offering .cache/torch/hub
        // instead would fail here, since the kept path begins with it and a slash.
        for (const QString& file : location.files)
            for (const QString& item : offered)
                EXPECT_FALSE(file == item || file.startsWith(item + QLatin1Char('/'))) << file.toStdString() << " within " << item.toStdString();
    }
}

// Requires the listing of the home to be equal before and after a scan. The old list and the
// runtime's installation have to be in place before the first listing, or they could count as
// changes made by the scan.
TEST_F(DesktopHome, ADryRunChangesNothing)
{
    home.write(QStringLiteral(".config/dunlin/clean-list.txt"), "/stale/entry  # 1B, 1 items\n");
    DunlinRuntime::ensureInstalled();
    const QStringList before = homeListing(home);
    // Two empty listings would be equal too, so the lower bound makes sure that the listing covers
    // a well-filled home before it serves as the measure.
    ASSERT_GT(before.size(), 200);

    const EngineScan scan = EngineScan::run(home);
    // A scan that found nothing would also leave the home unchanged; this shows that there was
    // something to offer.
    EXPECT_FALSE(scan.listed.empty());
    EXPECT_EQ(homeListing(home), before);
}

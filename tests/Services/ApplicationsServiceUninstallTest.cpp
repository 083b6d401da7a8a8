/*
 * Runs uninstall on real files while the test drives time and background work by hand. A Fixture
 * joins a temporary home, a manual executor and timers on a fake clock into one environment, so an
 * uninstall moves on only when the executor runs or the clock advances. Each test makes a bundle
 * and some leftovers, uninstalls, and then checks the boolean result together with what is still
 * on disk. The two tests with a live process step the clock themselves, because the moment at
 * which the result becomes ready matters there.
 */
#include "Async/FakeClock.h"
#include "Async/FakeTimers.h"
#include "Async/ManualExecutor.h"
#include "Services/ApplicationsService.h"
#include "Support/AppBundleFixture.h"
#include "Support/FixtureProcess.h"
#include "Support/TempHome.h"
#include "Support/TrashedRecords.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/stat.h>

using namespace std::chrono_literals;
namespace Apps = ApplicationsService;

namespace {

// lstat looks at the path itself and does not follow a final link, so a link whose target is gone
// still counts as existing. Each failure of the call reads as absent.
bool exists(const QString& path)
{
    struct stat info {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0;
}

struct Fixture {
    TempHome home;
    // Only a path: the folder appears when entry() makes a bundle in it. The test with a linked
    // folder needs the path to be free until then.
    QString apps = QDir(home.root()).filePath(QStringLiteral("Applications"));
    std::shared_ptr<ManualExecutor> executor = std::make_shared<ManualExecutor>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    // The timers get the same clock the Fixture keeps, so advancing clock is what makes the waits
    // inside uninstall run out. The executor is shared in the same way.
    Apps::UninstallEnvironment environment{
        executor, clock, std::make_shared<FakeTimers>(clock),
        Apps::Locations{{apps, home.path(QStringLiteral("Applications"))}, home.home()}};

    // Makes the bundle on disk and returns an entry that points to it. Only the id, address,
    // identifier and name are set; the sizes keep their defaults.
    AppEntry entry(const QString& fileName, const QString& bundleID, const QString& name) const
    {
        const QString bundle
            = AppBundleFixture::make(apps, fileName, {{QStringLiteral("CFBundleIdentifier"), bundleID}});
        AppEntry e;
        e.id = bundle;
        e.url = QUrl::fromLocalFile(bundle);
        e.bundleID = bundleID;
        e.name = name;
        return e;
    }

    // Runs the uninstall, moving the fake time on in steps of the poll until it ends.
    std::optional<bool> uninstall(const AppEntry& e) const
    {
        const auto result = Apps::uninstall(e, environment);
        executor->runAll();
        // At most 100 steps of 100 ms pass, which is 10 s of fake time and twice the 5 s an
        // application gets to quit. An uninstall that never ends therefore stops the loop instead
        // of hanging the test.
        for (int step = 0; step < 100 && !result.isReady(); ++step) {
            clock->advance(100ms);
            executor->runAll();
        }
        return result.value();
    }
};

}  // namespace

TEST(ApplicationsUninstall, MovesTheBundleAndItsLeftoversToTheTrash)
{
    Fixture f;
    const AppEntry e
        = f.entry(QStringLiteral("Example.app"), QStringLiteral("com.example.app"), QStringLiteral("Example"));
    // Folders and files in Application Support and Caches go when their whole name equals the name
    // or the identifier, whatever the case. A preference file goes when such a term is followed by
    // a dot and the file ends in ".plist", as "EXAMPLE.Helper.plist" does.
    const QStringList moved{f.home.write(QStringLiteral("Library/Application Support/Example/state")),
                            f.home.write(QStringLiteral("Library/Caches/com.example.app/blob")),
                            f.home.write(QStringLiteral("Library/Preferences/com.example.app.plist")),
                            f.home.write(QStringLiteral("Library/Preferences/EXAMPLE.Helper.plist")),
                            f.home.write(QStringLiteral("Library/Caches/COM.EXAMPLE.APP"))};
    // Near misses that have to stay: "com.example.application" continues the identifier without a
    // dot, "Examples" is longer than the name, ".PLIST" has the wrong case, and the others lie in
    // places that are not searched.
    const QStringList kept{f.home.write(QStringLiteral("Library/Preferences/com.example.application.plist")),
                           f.home.write(QStringLiteral("Library/Preferences/com.example.app.savedState")),
                           f.home.write(QStringLiteral("Library/Preferences/com.example.app.PLIST")),
                           f.home.write(QStringLiteral("Library/Preferences/ByHost/com.example.app.plist")),
                           f.home.write(QStringLiteral("Library/Caches/Examples")),
                           f.home.write(QStringLiteral("Documents/Example"))};

    EXPECT_EQ(f.uninstall(e), true);
    EXPECT_FALSE(exists(e.id));
    const QString listing = QString::fromUtf8(trashList());
    EXPECT_TRUE(listing.contains(e.id)) << listing.toStdString();
    for (const QString& path : moved) {
        // "state" and "blob" lie inside a leftover folder that moves as a whole, so the trash
        // lists the folder and not the file. Dropping the last part turns ".../Example/state" into
        // ".../Example".
        const QString top = path.endsWith(QLatin1String("/state")) || path.endsWith(QLatin1String("/blob"))
                                ? path.section(QLatin1Char('/'), 0, -2)
                                : path;
        EXPECT_FALSE(exists(top)) << top.toStdString();
        EXPECT_TRUE(listing.contains(top)) << top.toStdString();
    }
    for (const QString& path : kept)
        EXPECT_TRUE(exists(path)) << path.toStdString();
}

// For an identifier under com.apple an exact name still goes, even in another case, but a
// preference file, which is matched by its beginning, stays. The bundle itself is moved as usual.
TEST(ApplicationsUninstall, LeavesTheSystemsOwnFilesUnlessTheyAreExactlyTheApplications)
{
    Fixture f;
    const AppEntry e
        = f.entry(QStringLiteral("Example.app"), QStringLiteral("com.apple.example"), QStringLiteral("Example"));
    const QString own = f.home.mkdir(QStringLiteral("Library/Caches/COM.APPLE.EXAMPLE"));
    const QString plist = f.home.write(QStringLiteral("Library/Preferences/com.apple.example.plist"));
    EXPECT_EQ(f.uninstall(e), true);
    EXPECT_FALSE(exists(own));
    EXPECT_TRUE(exists(plist));
}

TEST(ApplicationsUninstall, ABundleThatCannotBeMovedGivesFalseButItsLeftoversGo)
{
    Fixture f;
    // A bundle reached through a linked folder is refused, as every such move is.
    const QString real = QDir(f.home.root()).filePath(QStringLiteral("RealApps"));
    QDir().mkpath(real);
    // The link has to be in place before entry() is called, so that the bundle is written through
    // it and really lies in RealApps.
    ASSERT_TRUE(QFile::link(real, f.apps));
    const AppEntry e
        = f.entry(QStringLiteral("Example.app"), QStringLiteral("com.example.app"), QStringLiteral("Example"));
    const QString cache = f.home.mkdir(QStringLiteral("Library/Caches/com.example.app"));
    EXPECT_EQ(f.uninstall(e), false);
    // The bundle is untouched at its real place, although the leftovers were still cleared.
    EXPECT_TRUE(exists(real + QStringLiteral("/Example.app/Contents/Info.plist")));
    EXPECT_FALSE(exists(cache));
}

// A missing bundle counts as success, since nothing is left to move, and the leftovers are still
// looked for.
TEST(ApplicationsUninstall, ABundleAlreadyGoneGivesTrue)
{
    Fixture f;
    const AppEntry e
        = f.entry(QStringLiteral("Example.app"), QStringLiteral("com.example.app"), QStringLiteral("Example"));
    ASSERT_TRUE(QDir(e.id).removeRecursively());
    const QString cache = f.home.mkdir(QStringLiteral("Library/Caches/Example"));
    EXPECT_EQ(f.uninstall(e), true);
    EXPECT_FALSE(exists(cache));
}

TEST(ApplicationsUninstall, RefusesAnEntryThatNamesNoBundleOfTheApplicationFolders)
{
    Fixture f;
    const AppEntry model
        = f.entry(QStringLiteral("Example.app"), QStringLiteral("com.example.app"), QStringLiteral("Example"));
    const QString inner
        = AppBundleFixture::make(f.apps + QStringLiteral("/Utilities"), QStringLiteral("Inner.app"), {});
    const QString hidden = AppBundleFixture::make(f.apps, QStringLiteral(".Hidden.app"), {});
    const QString elsewhere
        = AppBundleFixture::make(f.home.path(QStringLiteral("Downloads")), QStringLiteral("Got.app"), {});
    const QString plain = f.home.mkdir(QStringLiteral("Projects"));
    const QString cache = f.home.mkdir(QStringLiteral("Library/Caches/com.example.app"));
    // Several of these addresses lead to something real, even to the valid bundle itself: by a
    // detour through "..", with a slash at the end, or with the right path under a web address.
    // Only the direct local form is accepted.
    const QUrl urls[] = {QUrl::fromLocalFile(QStringLiteral("/")),
                         QUrl::fromLocalFile(inner),
                         QUrl::fromLocalFile(hidden),
                         QUrl::fromLocalFile(elsewhere),
                         QUrl::fromLocalFile(plain),
                         QUrl::fromLocalFile(f.apps + QStringLiteral("/Utilities/../Example.app")),
                         QUrl::fromLocalFile(f.apps + QStringLiteral("/Example.app/")),
                         QUrl(QStringLiteral("https://example.org") + model.id)};
    for (const QUrl& url : urls) {
        // Everything but the address stays valid, so a refusal can only come from the address.
        AppEntry e = model;
        e.url = url;
        EXPECT_EQ(f.uninstall(e), false) << url.toString().toStdString();
    }
    // The cache folder is in this list because a refusal has to come before any leftover is
    // touched.
    for (const QString& path : {model.id, inner, hidden, elsewhere, plain, cache})
        EXPECT_TRUE(exists(path)) << path.toStdString();
}

TEST(ApplicationsUninstall, AnApplicationThatIgnoresTheRequestToQuitIsLeftAsItIs)
{
    Fixture f;
    const AppEntry e
        = f.entry(QStringLiteral("Stubborn.app"), QStringLiteral("com.stubborn.app"), QStringLiteral("Stubborn"));
    const QString cache = f.home.mkdir(QStringLiteral("Library/Caches/com.stubborn.app"));
    // A real process started from inside the bundle, told to ignore the request to quit.
    FixtureProcess process(e.id + QStringLiteral("/Contents/MacOS/Stubborn"), FixtureProcess::OnTerminate::ignore);

    const auto result = Apps::uninstall(e, f.environment);
    f.executor->runAll();
    // 4900 ms lie just inside the 5 s and the next 200 ms lead to 5100, just past them. The
    // executor runs after each step so that work set off by the timers gets done.
    f.clock->advance(4900ms);
    f.executor->runAll();
    EXPECT_FALSE(result.isReady());  // still waiting within the 5 s
    f.clock->advance(200ms);
    f.executor->runAll();
    ASSERT_TRUE(result.isReady());
    EXPECT_EQ(result.value(), false);
    EXPECT_TRUE(exists(e.id + QStringLiteral("/Contents/MacOS/Stubborn")));
    EXPECT_TRUE(exists(cache));
    // Signal 0 is not delivered; the call only reports whether the process identifier still
    // exists.
    EXPECT_EQ(kill(process.pid(), 0), 0);  // asked, never forced
}

TEST(ApplicationsUninstall, AnApplicationThatQuitsIsThenMoved)
{
    Fixture f;
    const AppEntry e
        = f.entry(QStringLiteral("Polite.app"), QStringLiteral("com.polite.app"), QStringLiteral("Polite"));
    FixtureProcess process(e.id + QStringLiteral("/Contents/MacOS/Polite"), FixtureProcess::OnTerminate::quit);

    const auto result = Apps::uninstall(e, f.environment);
    f.executor->runAll();  // the request to quit goes out
    // The process is a real one and ends in real time, which the fake clock does not influence.
    // Waiting here makes sure that the next poll finds it gone.
    EXPECT_TRUE(process.waitForTermination());
    // The process has ended, but uninstall learns of it only at its next poll, 100 ms later on the
    // fake clock.
    EXPECT_FALSE(result.isReady());
    f.clock->advance(100ms);
    f.executor->runAll();
    ASSERT_TRUE(result.isReady());
    EXPECT_EQ(result.value(), true);
    EXPECT_FALSE(exists(e.id));
}

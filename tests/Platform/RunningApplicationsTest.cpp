/*
 * Checks that running processes are found by the bundle they were started from, and that one can
 * be asked to quit. A fixture process runs out of one of two bundles, so a lookup has exactly one
 * pid to find there and none elsewhere. The quit request comes last, and the lookup is then
 * repeated.
 */
#include "Platform/RunningApplications.h"
#include "Support/AppBundleFixture.h"
#include "Support/FixtureProcess.h"
#include "Support/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(RunningApplications, FindsTheProcessesRunningFromInsideABundle)
{
    TempHome home;
    const QString apps = home.mkdir(QStringLiteral("Applications"));
    const QString bundle = AppBundleFixture::make(apps, QStringLiteral("Sleeper.app"), {});
    const QString other = AppBundleFixture::make(apps, QStringLiteral("Sleeper.apple.app"), {});
    FixtureProcess process(bundle + QStringLiteral("/Contents/MacOS/Sleeper"), FixtureProcess::OnTerminate::quit);

    EXPECT_EQ(RunningApplications::inBundle(bundle), QList<pid_t>{process.pid()});
    EXPECT_TRUE(RunningApplications::inBundle(other).isEmpty());  // its path begins with the other's
    EXPECT_TRUE(RunningApplications::inBundle(apps + QStringLiteral("/Missing.app")).isEmpty());
    EXPECT_TRUE(RunningApplications::inBundle(QStringLiteral("/")).isEmpty());
    // A link to the bundle leads to the same processes.
    ASSERT_TRUE(QFile::link(bundle, home.path(QStringLiteral("Linked.app"))));
    EXPECT_EQ(RunningApplications::inBundle(home.path(QStringLiteral("Linked.app"))), QList<pid_t>{process.pid()});

    // True here stands for the request alone. The end of the process is waited for separately,
    // since until then it could still be listed.
    EXPECT_TRUE(RunningApplications::requestQuit(process.pid()));
    EXPECT_TRUE(process.waitForTermination());
    EXPECT_TRUE(RunningApplications::inBundle(bundle).isEmpty());
}

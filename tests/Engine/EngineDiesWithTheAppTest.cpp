// The app killed outright while the engine walks: nothing of the engine keeps running.
#include "Platform/Subprocess.h"
#include "Support/ProcessGone.h"
#include "Support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

namespace {

QString engineScript() { return QStringLiteral(BRIMLET_TESTS_DIR "/../engine/dunlin"); }

}  // namespace

// A walk that hangs (a du that never ends, through PATH) outlives the engine's shell unless
// the engine ends its own group once the app is gone.
TEST(EngineDiesWithTheApp, AKilledAppLeavesNoWalkRunning)
{
    TempHome home;
    home.write(QStringLiteral(".cache/thumbnails/a.png"), "png");
    const QString bin = home.root() + QStringLiteral("/bin");
    const QString mark = home.root() + QStringLiteral("/du-pid");
    QDir().mkpath(bin);
    {
        QFile du(bin + QStringLiteral("/du"));
        ASSERT_TRUE(du.open(QIODevice::WriteOnly));
        du.write("#!/bin/sh\necho $$ > \"$DU_MARK.part\" && mv \"$DU_MARK.part\" \"$DU_MARK\"\nexec sleep 600\n");
        du.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    Subprocess::Request request;
    request.program = QStringLiteral("/bin/bash");
    request.arguments = {engineScript(), QStringLiteral("clean"), QStringLiteral("--dry-run")};
    request.environment = QStringList{QStringLiteral("HOME=") + home.home(), QStringLiteral("PATH=") + bin + QStringLiteral(":/usr/bin:/bin"),
                                      QStringLiteral("DU_MARK=") + mark, QStringLiteral("DUNLIN_NON_INTERACTIVE=1")};
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            std::thread killer([&] {
                for (int i = 0; i < 6000 && !QFileInfo::exists(mark); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                ::kill(::getpid(), SIGKILL);
            });
            Subprocess::run(request);
            killer.join();
        },
        testing::KilledBySignal(SIGKILL), "");
    GTEST_FLAG_SET(death_test_style, style);
    QFile file(mark);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the engine never started its walk";
    const pid_t walk = file.readAll().trimmed().toInt();
    ASSERT_GT(walk, 0);
    const bool gone = goneSoon(walk, std::chrono::milliseconds(10000));  // the watcher looks once a second
    EXPECT_TRUE(gone) << "the walk outlived the app";
    if (!gone)
        ::kill(walk, SIGKILL);
}

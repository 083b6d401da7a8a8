/*
 * Checks that disk access is judged by whether the home folder can be read, and that opening the
 * settings just logs a line.
 */
#include "Services/AppLog.h"
#include "Services/PermissionsService.h"
#include "Support/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(PermissionsService, TheHomeFolderIsTheProbe)
{
    TempHome home;
    EXPECT_EQ(PermissionsService::probePaths(), QStringList{home.home()});
    EXPECT_TRUE(PermissionsService::hasFullDiskAccess());

    qputenv("HOME", home.path(QStringLiteral("gone")).toLocal8Bit());
    EXPECT_FALSE(PermissionsService::hasFullDiskAccess()) << "a missing probe is not readable";
}

TEST(PermissionsService, OpeningTheSettingsOnlyLogs)
{
    TempHome home;
    PermissionsService::openFullDiskAccessSettings();
    // The file is read right away, so pending log lines have to be written out first.
    AppLog::flush();
    QFile log(AppLog::filePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("DEBUG [settings] No disk access settings to open on this system"));
}

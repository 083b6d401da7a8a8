/*
 * Guards the values a default-constructed AppPreferences starts with, the switches grouped by
 * whether they begin on or off.
 */
#include "Models/AppPreferences.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(AppPreferences, FreshValueHoldsTheDefaults)
{
    const AppPreferences p;
    EXPECT_EQ(p.language, QStringLiteral("en"));
    EXPECT_EQ(p.emptyTrashAgeDays, 30);
    EXPECT_EQ(p.lowDiskThresholdGB, 20);
    const bool on[] = {p.openAtLogin, p.includeDownloadsInLargeFiles, p.scanReminders, p.notifySound, p.crashReportingEnabled};
    const bool off[] = {p.autoCleanTrash, p.weeklyDigest, p.lowDiskAlert, p.debugMode};
    for (bool value : on)
        EXPECT_TRUE(value);
    for (bool value : off)
        EXPECT_FALSE(value);
}

#pragma once

#include <QString>
#include <QtGlobal>

// The user's settings. A fresh value holds the defaults the store falls back to for a missing or
// mistyped preference, and "Reset all settings" returns to.
struct AppPreferences {
    QString language = QStringLiteral("en");
    bool openAtLogin = true;
    bool includeDownloadsInLargeFiles = true;
    bool autoCleanTrash = false;
    qint64 emptyTrashAgeDays = 30;
    bool scanReminders = true;
    bool weeklyDigest = false;
    bool notifySound = true;
    bool lowDiskAlert = false;
    qint64 lowDiskThresholdGB = 20;  // gigabytes of 1,000,000,000 bytes
    bool crashReportingEnabled = true;
    bool debugMode = false;
};

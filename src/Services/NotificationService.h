#pragma once

#include "Platform/UserNotificationCenter.h"

#include <QDateTime>
#include <functional>
#include <optional>

// The three local notifications: the scan reminder and the weekly digest (the scheduled pair, next
// Sunday at 10:00) and the low-disk warning (at once). Keeps no state: every call rebuilds what
// should be pending from its arguments.
namespace NotificationService {

inline const QString scanReminderID = QStringLiteral("tk.scan-reminder");
inline const QString weeklyDigestID = QStringLiteral("tk.weekly-digest");
inline const QString lowDiskID = QStringLiteral("tk.low-disk");

// Returns at once; asking for authorisation and adding run in the background.
void synchronize(bool scanReminders, bool weeklyDigest, std::optional<QDateTime> lastScanDate, qint64 recentFreed,
                 bool sound);
void postLowStorageAlert(qint64 freeBytes, bool enabled, qint64 thresholdGB, bool sound);

// The building blocks, with the moment taken as now.
std::optional<NotificationRequest> reminderRequest(bool enabled, std::optional<QDateTime> lastScanDate, bool sound,
                                                   const QDateTime& now);
std::optional<NotificationRequest> digestRequest(bool enabled, qint64 freed, bool sound, const QDateTime& now);
CalendarTrigger nextSundayTrigger(const QDateTime& now);
// threshold × 1,000,000,000 bytes, saturating instead of overflowing.
qint64 lowDiskLimit(qint64 thresholdGB);

// Where the background part runs (a thread pool; tests run it inline).
void setBackgroundRunner(std::function<void(std::function<void()>)> runner);

}  // namespace NotificationService

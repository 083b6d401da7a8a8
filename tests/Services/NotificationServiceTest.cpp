/*
 * Checks NotificationService at two levels. The functions that compute a trigger or a request get
 * the current time as an argument, so they are called directly with fixed dates. Scheduling and
 * alerts go through a fake notification center, which keeps what is pending, delivered and removed
 * and can refuse authorisation.
 */
#include "Services/NotificationService.h"
#include "Support/FakeNotifications.h"
#include "Support/QtPrinters.h"
#include "Support/TempHome.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

class NotificationServiceTest : public testing::Test {
protected:
    // Keeps the order of the pending list, so tests can check which request was scheduled first.
    QStringList pendingIDs() const
    {
        QStringList ids;
        for (const auto& r : center->pending())
            ids.append(r.identifier);
        return ids;
    }

    TempHome home;
    FakeNotifications notifications;
    // Initialised from notifications, so it has to be declared after it.
    std::shared_ptr<FakeUserNotificationCenter> center = notifications.center;
};

// Takes local time, which lets the expected triggers be written as plain calendar fields with no
// zone offset.
QDateTime local(int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime); }

}  // namespace

// The trigger must lie strictly in the future: at 9:59 on Sunday it is the same day, at 10:00
// sharp a week later. The last case, a Monday, crosses into the next year.
TEST(NotificationTriggers, NextSundayAtTen)
{
    // 2026-03-01 is a Sunday.
    const std::vector<std::pair<QDateTime, CalendarTrigger>> cases{
        {local(2026, 3, 1, 9, 59), {2026, 3, 1, 10, 0}},
        {local(2026, 3, 1, 10, 0), {2026, 3, 8, 10, 0}},
        {local(2026, 3, 1, 23, 0), {2026, 3, 8, 10, 0}},
        {local(2026, 3, 4, 12, 0), {2026, 3, 8, 10, 0}},
        {local(2026, 12, 28, 8, 0), {2027, 1, 3, 10, 0}},
    };
    for (const auto& [now, expected] : cases)
        EXPECT_EQ(NotificationService::nextSundayTrigger(now), expected) << now.toString().toStdString();
}

// The limit is 14 days, or 1,209,600 seconds. A scan exactly that old brings no reminder, one
// second more does, and so does no scan at all, provided reminders are switched on.
TEST(NotificationTriggers, ReminderAgeBoundary)
{
    const QDateTime now = local(2026, 3, 4, 12, 0);
    EXPECT_FALSE(NotificationService::reminderRequest(true, now.addSecs(-1'209'600), false, now));
    const auto older = NotificationService::reminderRequest(true, now.addSecs(-1'209'601), true, now);
    ASSERT_TRUE(older);
    EXPECT_EQ(older->identifier, QStringLiteral("tk.scan-reminder"));
    EXPECT_EQ(older->title, QStringLiteral("Time for a scan"));
    EXPECT_TRUE(older->sound);
    EXPECT_EQ(older->trigger, (CalendarTrigger{2026, 3, 8, 10, 0}));
    EXPECT_TRUE(NotificationService::reminderRequest(true, std::nullopt, false, now));
    EXPECT_FALSE(NotificationService::reminderRequest(false, std::nullopt, false, now));
}

// Zero or negative freed bytes give the general text. Sizes count in powers of ten, so
// 1,500,000,000 bytes read as 1.5 GB.
TEST(NotificationTriggers, DigestBodies)
{
    const QDateTime now = local(2026, 3, 4, 12, 0);
    const QString general = QStringLiteral("A quick look at how your disk is doing this week.");
    EXPECT_EQ(NotificationService::digestRequest(true, 0, false, now)->body, general);
    EXPECT_EQ(NotificationService::digestRequest(true, -5, false, now)->body, general);
    EXPECT_EQ(NotificationService::digestRequest(true, 1'500'000'000, false, now)->body,
              QStringLiteral("You freed 1.5 GB this week — open Brimlet for the full picture."));
    EXPECT_FALSE(NotificationService::digestRequest(false, 10, false, now));
}

// Removing needs no permission, so the user is not asked. Both identifiers go in a single removal
// call.
TEST_F(NotificationServiceTest, BothOffRemovesThePairWithoutAsking)
{
    NotificationService::synchronize(false, false, std::nullopt, 0, true);
    EXPECT_EQ(center->authorizationRequests, 0);
    ASSERT_EQ(center->removals.size(), 1);
    EXPECT_EQ(center->removals.front(), (QStringList{QStringLiteral("tk.scan-reminder"), QStringLiteral("tk.weekly-digest")}));
}

TEST_F(NotificationServiceTest, SchedulesReminderThenDigest)
{
    NotificationService::synchronize(true, true, std::nullopt, 0, false);
    EXPECT_EQ(pendingIDs(), (QStringList{QStringLiteral("tk.scan-reminder"), QStringLiteral("tk.weekly-digest")}));
    // With the reminder switched off, the one scheduled above must disappear while the digest
    // stays, listed once.
    NotificationService::synchronize(false, true, QDateTime::currentDateTime(), 0, false);
    EXPECT_EQ(pendingIDs(), QStringList{QStringLiteral("tk.weekly-digest")});
}

TEST_F(NotificationServiceTest, RefusedAuthorisationAddsNothing)
{
    // From here on the fake center turns down requests for permission, so neither scheduling nor
    // an alert may leave anything behind.
    center->grant = false;
    NotificationService::synchronize(true, true, std::nullopt, 0, false);
    NotificationService::postLowStorageAlert(1, true, 20, false);
    EXPECT_TRUE(center->pending().isEmpty());
    EXPECT_TRUE(center->delivered.isEmpty());
    NotificationService::synchronize(false, false, std::nullopt, 0, false);
    EXPECT_EQ(center->removals.size(), 1);  // removing still works
}

// The threshold is in units of 1,000,000,000 bytes and free space must be strictly below it. Zero
// free bytes post nothing, while a switched-off alert or a threshold of 0 withdraws an earlier
// one.
TEST_F(NotificationServiceTest, LowDiskLimits)
{
    struct Case {
        qint64 freeBytes;
        bool enabled;
        qint64 threshold;
        // Separate from removed, because some cases do neither.
        bool posted;
        bool removed;
    };
    const std::vector<Case> cases{
        {19'999'999'999, true, 20, true, false},
        {20'000'000'000, true, 20, false, false},
        {0, true, 20, false, false},
        {5, false, 20, false, true},
        {5, true, 0, false, true},
        {5, true, std::numeric_limits<qint64>::max(), true, false},  // saturates, never overflows
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that one result cannot pass for the next.
        center->delivered.clear();
        center->removals.clear();
        NotificationService::postLowStorageAlert(c.freeBytes, c.enabled, c.threshold, true);
        EXPECT_EQ(!center->delivered.isEmpty(), c.posted) << c.freeBytes << " " << c.threshold;
        EXPECT_EQ(!center->removals.isEmpty(), c.removed) << c.freeBytes << " " << c.threshold;
    }
    // One byte below the limit is rounded in the text, which therefore says 20.0 GB.
    NotificationService::postLowStorageAlert(19'999'999'999, true, 20, true);
    EXPECT_EQ(center->delivered.back().body, QStringLiteral("Only 20.0 GB free — run a scan to free up space."));
    EXPECT_EQ(center->delivered.back().identifier, QStringLiteral("tk.low-disk"));
}

/*
 * Drives the notifications tab of the settings page against a fake notification center. The tests
 * attach a page to a store, change switches on the page's notification model, and then compare the
 * stored defaults with what the fake center holds as pending, delivered or removed. Reminder
 * switches act on the pending requests, while the low-disk switch leads to a delivery on the spot.
 * No queued work is run between a setter and its checks, so the effects must be in place when the
 * setter returns.
 */
#include "Pages/Settings/SettingsFixture.h"

#include "Platform/Defaults.h"
#include "Services/NotificationService.h"

#include <QAbstractItemModelTester>

namespace {

QStringList pendingIDs(const FakeUserNotificationCenter& center)
{
    QStringList ids;
    for (const auto& request : center.pending())
        ids << request.identifier;
    return ids;
}

}  // namespace

TEST_F(SettingsFixture, AFirstRunShowsTheDefaultSwitches)
{
    auto store = makeStore();
    auto page = makePage(*store);
    const NotificationSettingsModel& n = *page->notifications();
    EXPECT_TRUE(n.scanReminders());
    EXPECT_FALSE(n.weeklyDigest());
    EXPECT_TRUE(n.notifySound());
    EXPECT_FALSE(n.lowDiskAlert());
    // Index 1 is the second of the four choices read below, so a first run starts at 20 GB.
    EXPECT_EQ(n.thresholdIndex(), 1);
    QAbstractItemModelTester tester(n.thresholds(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QStringList labels;
    for (int row = 0; row < n.thresholds()->rowCount(); ++row)
        labels << n.thresholds()->data(n.thresholds()->index(row), ChoiceListModel::LabelRole).toString();
    EXPECT_EQ(labels, (QStringList{"10 GB", "20 GB", "50 GB", "100 GB"}));
}

// Each reminder switch is saved and then re-arms the pending reminder and digest at once.
TEST_F(SettingsFixture, EveryReminderSwitchResyncsTheScheduledNotifications)
{
    auto store = makeStore();
    auto page = makePage(*store);
    NotificationSettingsModel& n = *page->notifications();
    auto& center = *notifications.center;

    n.setScanReminders(false);  // nothing left to schedule: both go, nothing is asked
    EXPECT_EQ(Defaults::standard()->boolean(QStringLiteral("tk:scanReminders")), false);
    EXPECT_EQ(center.authorizationRequests, 0);
    ASSERT_EQ(center.removals.size(), 1);

    // The digest is now the only reminder switched on, so its identifier is the only one pending.
    n.setWeeklyDigest(true);
    EXPECT_EQ(pendingIDs(center), QStringList{NotificationService::weeklyDigestID});
    ASSERT_FALSE(center.pending().isEmpty());
    EXPECT_TRUE(center.pending().first().sound);

    n.setNotifySound(false);  // rebuilt without sound
    // This has to stop the test on a mismatch, because first() below needs a non-empty list.
    ASSERT_EQ(pendingIDs(center), QStringList{NotificationService::weeklyDigestID});
    EXPECT_FALSE(center.pending().first().sound);

    n.setScanReminders(true);
    // The comparison is ordered: the scan reminder comes first although the digest was already
    // pending.
    EXPECT_EQ(pendingIDs(center), (QStringList{NotificationService::scanReminderID, NotificationService::weeklyDigestID}));
}

TEST_F(SettingsFixture, TheLowDiskSwitchChecksOnceWhenTurnedOnAndTheThresholdPostsNothing)
{
    auto store = makeStore();  // the placeholder figures leave 150.2 GB free
    auto page = makePage(*store);
    NotificationSettingsModel& n = *page->notifications();
    auto& center = *notifications.center;

    n.setThresholdIndex(0);  // alert off: stored, nothing checked
    EXPECT_EQ(Defaults::standard()->integer(QStringLiteral("tk:lowDiskThresholdGB")), 10);
    n.setLowDiskAlert(true);  // 150 GB free is above 10 GB
    EXPECT_TRUE(center.delivered.isEmpty());

    AppPreferences prefs = store->prefs();
    prefs.lowDiskThresholdGB = 200;  // outside the choices, still the one checked against
    store->setPrefs(prefs);
    EXPECT_EQ(n.thresholdIndex(), -1);
    EXPECT_TRUE(center.delivered.isEmpty());  // choosing a threshold checks nothing

    // Earlier steps may have recorded removals, so only the difference from here on counts.
    const qsizetype removalsBefore = center.removals.size();
    n.setLowDiskAlert(false);  // off calls nothing
    EXPECT_EQ(center.removals.size(), removalsBefore);
    n.setLowDiskAlert(true);
    // 150.2 GB free is below the stored 200 GB, so turning the switch on delivers one alert.
    ASSERT_EQ(center.delivered.size(), 1);
    EXPECT_EQ(center.delivered.first().identifier, NotificationService::lowDiskID);
    n.setThresholdIndex(3);
    EXPECT_EQ(center.delivered.size(), 1);
}

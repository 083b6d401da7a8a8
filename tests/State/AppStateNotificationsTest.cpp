/*
 * Runs a store against a fake notification center and checks what it schedules, delivers or
 * removes. Each test writes the switches to the defaults, builds the store, calls one store method
 * and reads what the fake recorded.
 */
#include "State/StoreFixture.h"

#include "Platform/Defaults.h"
#include "Services/NotificationService.h"
#include "Support/FakeNotifications.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

class StoreNotifications : public StoreFixture {
protected:
    void setPrefs(bool reminders, bool digest, bool lowDisk = false)
    {
        Defaults& d = *Defaults::standard();
        d.set(QStringLiteral("tk:scanReminders"), reminders);
        d.set(QStringLiteral("tk:weeklyDigest"), digest);
        d.set(QStringLiteral("tk:lowDiskAlert"), lowDisk);
    }

    FakeNotifications notifications;
    std::shared_ptr<FakeUserNotificationCenter> center = notifications.center;
};

}  // namespace

TEST_F(StoreNotifications, ResyncWithBothSwitchesOffRemovesThePairWithoutAsking)
{
    setPrefs(false, false);
    auto store = makeStore();
    store->resyncNotifications();
    // With both switches off there is nothing to schedule, so no permission prompt may appear, and
    // both identifiers go out in a single removal call.
    EXPECT_EQ(center->authorizationRequests, 0);
    ASSERT_EQ(center->removals.size(), 1);
    EXPECT_EQ(center->removals.first(), (QStringList{NotificationService::scanReminderID, NotificationService::weeklyDigestID}));
}

TEST_F(StoreNotifications, ResyncPassesTheWeekFreedFigureAndTheSwitches)
{
    setPrefs(true, true);
    // One hour before the fixture's clock puts the entry inside the digest's week, and its
    // 1,500,000,000 bytes become the "1.5 GB" in the body.
    const QString recent = Json::formatDate(services.now().addSecs(-3600));
    writeCache("activity", json::array({{{"id", "1-a"}, {"title", "t"}, {"subtitle", "s"}, {"icon", "trash"},
                                         {"date", recent.toStdString()}, {"bytesFreed", 1'500'000'000}}}), 60);
    auto store = makeStore();
    store->resyncNotifications();
    QStringList ids;
    QString digestBody;
    for (const auto& request : center->pending()) {
        ids << request.identifier;
        if (request.identifier == NotificationService::weeklyDigestID)
            digestBody = request.body;
    }
    // Never scanned: the reminder is due.
    EXPECT_EQ(ids, (QStringList{NotificationService::scanReminderID, NotificationService::weeklyDigestID}));
    EXPECT_EQ(digestBody, QStringLiteral("You freed 1.5 GB this week — open Brimlet for the full picture."));
}

TEST_F(StoreNotifications, LowDiskCheckUsesTheHeldFigures)
{
    struct Case {
        bool alert;
        qint64 thresholdGB;
        bool delivered;
    };
    // 150.2 GB is under a limit of 200 but over 20. The huge limit would be 10^24 bytes, while a
    // qint64 ends near 9.2 * 10^18, so without saturation the comparison could go wrong.
    const std::vector<Case> cases{
        {true, 200, true},                      // 150.2 GB free of the placeholder figures
        {true, 20, false},
        {true, 1'000'000'000'000'000, true},    // a threshold past the byte range saturates
        {false, 200, false},
    };
    for (const auto& c : cases) {
        // A new home and a new center for each case keep earlier settings and counts out of the
        // checks below.
        TempHome caseHome;
        center = std::make_shared<FakeUserNotificationCenter>();
        UserNotificationCenter::setShared(center);
        setPrefs(true, false, c.alert);
        Defaults::standard()->set(QStringLiteral("tk:lowDiskThresholdGB"), c.thresholdGB);
        auto store = makeStore();
        store->checkLowDisk();
        ASSERT_EQ(center->delivered.size(), c.delivered ? 1 : 0) << c.thresholdGB;
        if (c.delivered) {
            EXPECT_EQ(center->delivered.first().body, QStringLiteral("Only 150.2 GB free — run a scan to free up space."));
        }
        // A switched-off alert causes one removal; a switched-on one removes nothing, even when
        // the disk has room.
        EXPECT_EQ(center->removals.size(), c.alert ? 0 : 1);
    }
}

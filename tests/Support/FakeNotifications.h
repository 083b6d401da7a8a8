#pragma once

#include "Services/NotificationService.h"
#include "Support/FakeUserNotificationCenter.h"

// For its lifetime: notifications go to a fake centre and the notification service's background
// part runs inline, so nothing reaches the desktop and tests see the result at once.
class FakeNotifications {
public:
    FakeNotifications()
    {
        UserNotificationCenter::setShared(center);
        NotificationService::setBackgroundRunner([](std::function<void()> work) { work(); });
    }
    ~FakeNotifications()
    {
        NotificationService::setBackgroundRunner({});
        UserNotificationCenter::setShared(nullptr);
    }
    FakeNotifications(const FakeNotifications&) = delete;
    FakeNotifications& operator=(const FakeNotifications&) = delete;

    std::shared_ptr<FakeUserNotificationCenter> center = std::make_shared<FakeUserNotificationCenter>();
};

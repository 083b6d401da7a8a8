/*
 * Keeps notification requests in memory under one mutex, so the code under test may call in from
 * several threads. A request with a trigger waits in the scheduled list until it is removed or
 * replaced, while one without goes straight to the delivered list. Adding succeeds whatever the
 * authorisation state is.
 */
#pragma once

#include "Platform/UserNotificationCenter.h"

#include <mutex>

// A notification centre in memory: records what was asked, added, removed and delivered.
class FakeUserNotificationCenter : public UserNotificationCenter {
public:
    bool grant = true;           // the answer to an authorisation request
    int authorizationRequests = 0;
    QList<NotificationRequest> delivered;  // requests without a trigger
    QList<QStringList> removals;

    bool requestAuthorization() override
    {
        std::lock_guard lock(mutex);
        ++authorizationRequests;
        state = grant ? Authorization::authorized : Authorization::denied;
        return grant;
    }
    Authorization authorization() const override
    {
        std::lock_guard lock(mutex);
        return state;
    }
    void removePending(const QStringList& identifiers) override
    {
        std::lock_guard lock(mutex);
        removals.append(identifiers);
        // Delivered requests stay recorded; only scheduled ones are dropped, and an unknown
        // identifier changes nothing.
        scheduled.removeIf([&](const NotificationRequest& r) { return identifiers.contains(r.identifier); });
    }
    bool add(const NotificationRequest& request) override
    {
        std::lock_guard lock(mutex);
        if (!request.trigger) {
            delivered.append(request);
            return true;
        }
        // One scheduled request per identifier: adding "a" twice leaves just the second, now last
        // in the list.
        scheduled.removeIf([&](const NotificationRequest& r) { return r.identifier == request.identifier; });
        scheduled.append(request);
        return true;
    }
    QList<NotificationRequest> pending() const override
    {
        std::lock_guard lock(mutex);
        return scheduled;
    }

private:
    // Mutable so that the const getters can lock it too.
    mutable std::mutex mutex;
    Authorization state = Authorization::notDetermined;
    QList<NotificationRequest> scheduled;
};

/*
 * Holds the process-wide notification centre, created on first use, and turns calendar triggers
 * into local times.
 */
#include "Platform/UserNotificationCenter.h"

#include "Platform/DesktopUserNotificationCenter.h"

#include <mutex>

namespace {

std::mutex sharedMutex;
std::shared_ptr<UserNotificationCenter> sharedCenter;

}  // namespace

QDateTime CalendarTrigger::fireDate() const
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

std::shared_ptr<UserNotificationCenter> UserNotificationCenter::shared()
{
    std::lock_guard lock(sharedMutex);
    // Checked under the lock, so simultaneous first callers get the same centre. After
    // setShared(nullptr), the next call creates a new one.
    if (!sharedCenter)
        sharedCenter = std::make_shared<DesktopUserNotificationCenter>();
    return sharedCenter;
}

void UserNotificationCenter::setShared(std::shared_ptr<UserNotificationCenter> center)
{
    std::lock_guard lock(sharedMutex);
    sharedCenter = std::move(center);
}

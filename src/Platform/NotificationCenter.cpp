#include "Platform/NotificationCenter.h"

#include "Platform/DesktopNotificationCenter.h"

#include <mutex>

namespace {

std::mutex sharedMutex;
std::shared_ptr<NotificationCenter> sharedCenter;

}  // namespace

QDateTime CalendarTrigger::fireDate() const
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

std::shared_ptr<NotificationCenter> NotificationCenter::shared()
{
    std::lock_guard lock(sharedMutex);
    if (!sharedCenter)
        sharedCenter = std::make_shared<DesktopNotificationCenter>();
    return sharedCenter;
}

void NotificationCenter::setShared(std::shared_ptr<NotificationCenter> center)
{
    std::lock_guard lock(sharedMutex);
    sharedCenter = std::move(center);
}

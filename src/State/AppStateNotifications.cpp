// The scheduled notifications and the low-disk notice, kept in step with the preferences.

#include "State/AppState.h"

#include "Services/NotificationService.h"

namespace {

// Seven days of 86,400 seconds.
constexpr qint64 kWeekSeconds = 604'800;

}  // namespace

// Counts only the history in memory, so it gives 0 before any is loaded. Restored files count as
// negative amounts where their entries carry them.
qint64 AppState::weekFreedBytes() const
{
    if (!m_activity)
        return 0;
    // The edge is inclusive: an event exactly 604,800 seconds old still counts.
    const QDateTime since = now().addSecs(-kWeekSeconds);
    qint64 freed = 0;
    for (const ActivityEvent& event : *m_activity)
        if (event.date >= since)
            freed = saturatingAdd(freed, event.bytesFreed.value_or(0));
    return freed;
}

void AppState::resyncNotifications()
{
    NotificationService::synchronize(m_prefs.scanReminders, m_prefs.weeklyDigest, m_lastScanDate, weekFreedBytes(),
                                     m_prefs.notifySound);
}

void AppState::checkLowDisk()
{
    // The first argument is the space left: a capacity of 500 with 480 used gives 20.
    NotificationService::postLowStorageAlert(userCapacity(m_storage) - m_storage.usedBytes, m_prefs.lowDiskAlert,
                                             m_prefs.lowDiskThresholdGB, m_prefs.notifySound);
}

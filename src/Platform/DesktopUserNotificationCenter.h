#pragma once

#include "Platform/UserNotificationCenter.h"

#include <QHash>
#include <QObject>
#include <QTimer>
#include <mutex>

// Notifications through the freedesktop notification service on the session bus. Requests with a
// calendar trigger wait in a list of our own (kept in the data folder, so they survive a restart)
// and are delivered by a timer while the program runs; one overdue at start is delivered then.
class DesktopUserNotificationCenter : public QObject, public UserNotificationCenter {
    Q_OBJECT
public:
    explicit DesktopUserNotificationCenter(QString pendingFile = {});

    bool requestAuthorization() override;
    Authorization authorization() const override;
    void removePending(const QStringList& identifiers) override;
    bool add(const NotificationRequest& request) override;
    QList<NotificationRequest> pending() const override;

private:
    bool deliver(const NotificationRequest& request);
    void loadPending();
    void savePending() const;  // with the lock held
    void scheduleArm();
    void arm();

    QString m_pendingFile;
    mutable std::mutex m_mutex;
    QList<NotificationRequest> m_pending;
    QHash<QString, uint> m_delivered;  // identifier → the service's id, so a new one replaces it
    Authorization m_authorization = Authorization::notDetermined;
    QTimer m_timer;
};

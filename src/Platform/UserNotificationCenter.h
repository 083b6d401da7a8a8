#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// A one-shot calendar trigger: fires once at this local wall-clock time.
struct CalendarTrigger {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;

    bool operator==(const CalendarTrigger&) const = default;
    QDateTime fireDate() const;  // in local time
};

// One local notification: delivered at once without a trigger, else when the trigger fires.
struct NotificationRequest {
    QString identifier;
    QString title;
    QString body;
    bool sound = false;
    std::optional<CalendarTrigger> trigger;

    bool operator==(const NotificationRequest&) const = default;
};

// The desktop's notification centre: authorisation, pending requests by identifier, delivery.
// Calls may come from any thread; requestAuthorization() may block.
class UserNotificationCenter {
public:
    enum class Authorization { notDetermined, denied, authorized };

    virtual ~UserNotificationCenter() = default;

    virtual bool requestAuthorization() = 0;  // alerts and sounds; true when granted
    virtual Authorization authorization() const = 0;
    virtual void removePending(const QStringList& identifiers) = 0;
    virtual bool add(const NotificationRequest& request) = 0;  // replaces a request of the same identifier
    virtual QList<NotificationRequest> pending() const = 0;

    // The program's centre (the desktop's); tests put a fake in its place.
    static std::shared_ptr<UserNotificationCenter> shared();
    static void setShared(std::shared_ptr<UserNotificationCenter> center);
};

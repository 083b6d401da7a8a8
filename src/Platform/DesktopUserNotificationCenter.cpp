/*
 * Sends notifications to the session's notification service, at once or when their trigger falls
 * due. Requests with a trigger go into the pending list and its file, and arm() is queued on the
 * object's thread; it delivers what is due and sets a single-shot timer that calls it again. One
 * mutex guards the pending list, the delivered ids and the authorization state. It is not
 * recursive and is released before each bus call, so a slow service does not block the other
 * methods.
 */
#include "Platform/DesktopUserNotificationCenter.h"

#include "Models/Json.h"
#include "Platform/AtomicFile.h"
#include "Platform/DamagedFile.h"
#include "Platform/Paths.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QFile>
#include <algorithm>
#include <stdexcept>

namespace {

constexpr auto kService = "org.freedesktop.Notifications";
constexpr auto kPath = "/org/freedesktop/Notifications";
constexpr qint64 kLongestWaitMs = 3600 * 1000;  // re-check hourly: the clock may jump

nlohmann::json encodeTrigger(const CalendarTrigger& t)
{
    return {{"year", t.year}, {"month", t.month}, {"day", t.day}, {"hour", t.hour}, {"minute", t.minute}};
}

// A whole number within [low, high]; anything else throws, so the entry is dropped rather than
// cut to fit an int or rounded.
int wholeField(const nlohmann::json& j, const char* key, int low, int high)
{
    const int value = Json::member<int>(j, key);
    if (value < low || value > high)
        throw std::out_of_range(key);
    return value;
}

CalendarTrigger decodeTrigger(const nlohmann::json& j)
{
    const CalendarTrigger trigger{wholeField(j, "year", 1, 9999), wholeField(j, "month", 1, 12),
                                  wholeField(j, "day", 1, 31), wholeField(j, "hour", 0, 23), wholeField(j, "minute", 0, 59)};
    // The ranges above still let through days such as 30 February, which no calendar has.
    if (!QDate::isValid(trigger.year, trigger.month, trigger.day))
        throw std::out_of_range("day");
    return trigger;
}

nlohmann::json encode(const NotificationRequest& r)
{
    nlohmann::json j{{"identifier", r.identifier}, {"title", r.title}, {"body", r.body}, {"sound", r.sound}};
    // The key is left out when there is no trigger, and decode() takes its absence to mean the
    // same.
    if (r.trigger)
        j["trigger"] = encodeTrigger(*r.trigger);
    return j;
}

NotificationRequest decode(const nlohmann::json& j)
{
    // A missing key or a value of the wrong type throws here, which loadPending() catches for each
    // entry.
    NotificationRequest r{j.at("identifier").get<QString>(), j.at("title").get<QString>(), j.at("body").get<QString>(),
                          j.at("sound").get<bool>(), std::nullopt};
    if (j.contains("trigger"))
        r.trigger = decodeTrigger(j.at("trigger"));
    return r;
}

QDBusInterface notifications()
{
    // The service and its interface share one name, hence the repeated argument.
    return QDBusInterface(QLatin1String(kService), QLatin1String(kPath), QLatin1String(kService),
                          QDBusConnection::sessionBus());
}

}  // namespace

DesktopUserNotificationCenter::DesktopUserNotificationCenter(QString pendingFile)
    : m_pendingFile(pendingFile.isEmpty() ? Paths::dataFolder() + QStringLiteral("/notifications.json")
                                          : std::move(pendingFile))
{
    // The center may be made on any thread, but the timer and the queued calls need one with an
    // event loop, so both move to the application's.
    if (QCoreApplication::instance())
        moveToThread(QCoreApplication::instance()->thread());
    // The timer is a plain member without a parent, so moving the center does not take it along.
    m_timer.moveToThread(thread());
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DesktopUserNotificationCenter::arm);
    loadPending();
    // Runs after the load, so requests that fell due while the program was closed are found on the
    // first pass.
    scheduleArm();
}

bool DesktopUserNotificationCenter::requestAuthorization()
{
    // There is no per-app consent on this desktop: granted once the notification service answers.
    auto bus = notifications();
    const QDBusReply<QStringList> reply = bus.call(QStringLiteral("GetCapabilities"));
    std::lock_guard lock(m_mutex);
    // A failed call leaves the state as it was: once authorized, it stays so for the life of this
    // object.
    if (reply.isValid())
        m_authorization = Authorization::authorized;
    return m_authorization == Authorization::authorized;
}

UserNotificationCenter::Authorization DesktopUserNotificationCenter::authorization() const
{
    std::lock_guard lock(m_mutex);
    return m_authorization;
}

void DesktopUserNotificationCenter::removePending(const QStringList& identifiers)
{
    std::lock_guard lock(m_mutex);
    // The timer is left running: if it was set for a removed request, arm() finds nothing due and
    // works out the next wait.
    const auto removed = m_pending.removeIf([&](const NotificationRequest& r) { return identifiers.contains(r.identifier); });
    if (removed > 0)
        savePending();
}

bool DesktopUserNotificationCenter::add(const NotificationRequest& request)
{
    if (!request.trigger)
        return deliver(request);
    {
        std::lock_guard lock(m_mutex);
        // A waiting request with the same identifier is replaced, so each added identifier waits
        // only once.
        m_pending.removeIf([&](const NotificationRequest& r) { return r.identifier == request.identifier; });
        m_pending.append(request);
        savePending();
    }
    scheduleArm();
    return true;
}

QList<NotificationRequest> DesktopUserNotificationCenter::pending() const
{
    std::lock_guard lock(m_mutex);
    return m_pending;
}

bool DesktopUserNotificationCenter::deliver(const NotificationRequest& request)
{
    QVariantMap hints;
    if (request.sound)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    else
        hints.insert(QStringLiteral("suppress-sound"), true);
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("brimlet"));
    uint replaces = 0;
    {
        std::lock_guard lock(m_mutex);
        // An id of 0 asks the service for a new notification; a remembered id replaces the one
        // shown before under this identifier.
        replaces = m_delivered.value(request.identifier, 0);
    }
    auto bus = notifications();
    // The closing -1 leaves the display time to the service.
    const QDBusReply<uint> reply =
        bus.call(QStringLiteral("Notify"), QStringLiteral("Brimlet"), replaces, QStringLiteral("brimlet"), request.title,
                 request.body, QStringList{}, hints, -1);
    if (!reply.isValid())
        return false;
    std::lock_guard lock(m_mutex);
    m_delivered.insert(request.identifier, reply.value());
    return true;
}

// Takes no lock because only the constructor calls it, before the object is shared.
void DesktopUserNotificationCenter::loadPending()
{
    QFile file(m_pendingFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const auto parsed = Json::parse(file.readAll());
    file.close();
    bool damaged = !parsed || !parsed->is_array();
    // With damaged content the loop gets an empty array, so a failed parse is never dereferenced.
    for (const auto& element : damaged ? nlohmann::json::array() : *parsed) {
        try {
            const NotificationRequest request = decode(element);
            // An entry without a trigger has nothing to wait for and is passed over without
            // counting as damage.
            if (request.trigger)
                m_pending.append(request);
        } catch (const std::exception&) {
            damaged = true;  // the entry is dropped; the others still fire
        }
    }
    // Set aside, or the next save would replace what the unreadable part may still hold.
    if (damaged)
        DamagedFile::setAside(m_pendingFile, QStringLiteral("notifications"));
}

void DesktopUserNotificationCenter::savePending() const
{
    auto array = nlohmann::json::array();
    for (const NotificationRequest& r : m_pending)
        array.push_back(encode(r));
    const auto text = Json::dump(array);
    if (!text)
        return;
    AtomicFile::write(m_pendingFile, *text);
}

void DesktopUserNotificationCenter::scheduleArm()
{
    // Queued even on the same thread, so callers on other threads never touch the timer and the
    // delivery does not run inside the caller.
    QMetaObject::invokeMethod(this, &DesktopUserNotificationCenter::arm, Qt::QueuedConnection);
}

// Delivers what is due and sets the timer for the next request.
void DesktopUserNotificationCenter::arm()
{
    const QDateTime now = QDateTime::currentDateTime();
    QList<NotificationRequest> due;
    // -1 means that no request is left waiting.
    qint64 wait = -1;
    {
        std::lock_guard lock(m_mutex);
        for (const NotificationRequest& r : std::as_const(m_pending)) {
            // The trigger can be dereferenced unchecked, since add() and loadPending() put only
            // requests that have one into the list.
            const qint64 ms = now.msecsTo(r.trigger->fireDate());
            if (ms <= 0)
                due.append(r);
            else
                wait = wait < 0 ? ms : std::min(wait, ms);
        }
        if (!due.isEmpty()) {
            // Taken off the list and saved before delivery, so a later pass or a restart does not
            // deliver them again.
            m_pending.removeIf([&](const NotificationRequest& r) { return due.contains(r); });
            savePending();
        }
    }
    // deliver() locks the mutex itself, so calling it inside the block above would deadlock.
    for (const NotificationRequest& r : std::as_const(due))
        deliver(r);
    if (wait >= 0)
        m_timer.start(int(std::min(wait, kLongestWaitMs)));
    else
        m_timer.stop();
}

/*
 * Keeps two desktop settings in memory by asking the portal for each one once and then following
 * its change signal. Replies and signals meet in applySetting, which decodes the value, compares
 * it with the stored one and emits changed() only when they differ. The reads are asynchronous, so
 * the defaults stand until the first answers arrive.
 */
#include "Platform/SystemAppearance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
const QString interfaceNamespace = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");

// The portal wraps values in one or more D-Bus variants (Read adds one of its own).
QVariant unwrap(QVariant value)
{
    // Loops because the depth varies: a Read reply may still hold variant(uint 1) after its outer
    // layer is taken off, while a signal's value may already be plain. A plain value passes
    // through unchanged.
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

}  // namespace

SystemAppearance& SystemAppearance::shared()
{
    // Never deleted, so no destructor runs during static destruction, when the bus connection may
    // already be gone.
    static auto* appearance = new SystemAppearance();
    return *appearance;
}

SystemAppearance::SystemAppearance()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Subscribing before the reads means a change made while they are under way is still heard.
    // SLOT() is matched by text at run time, so its argument types must follow onSettingChanged.
    bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    read(appearanceNamespace, colorSchemeKey);
    read(interfaceNamespace, animationsKey);
}

void SystemAppearance::read(const QString& nameSpace, const QString& key)
{
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface,
                                                       QStringLiteral("Read"));
    call << nameSpace << key;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, nameSpace, key](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<QDBusVariant> reply = *w;
        // An error reply, as when no portal is running, leaves the stored value as it was.
        if (!reply.isError())
            applySetting(nameSpace, key, reply.value().variant());
        w->deleteLater();
    });
}

void SystemAppearance::onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value)
{
    applySetting(nameSpace, key, value.variant());
}

void SystemAppearance::applySetting(const QString& nameSpace, const QString& key, const QVariant& value)
{
    if (nameSpace == appearanceNamespace && key == colorSchemeKey) {
        const std::optional<bool> dark = schemeFromPortal(value);
        if (dark == m_prefersDark)
            return;
        m_prefersDark = dark;
    } else if (nameSpace == interfaceNamespace && key == animationsKey) {
        const std::optional<bool> animations = animationsFromPortal(value);
        // Only an explicit false reduces motion; true and an undecodable value both give reduce =
        // false.
        const bool reduce = animations.has_value() && !*animations;
        if (reduce == m_reduceMotion)
            return;
        m_reduceMotion = reduce;
    } else {
        return;
    }
    Q_EMIT changed();
}

std::optional<bool> SystemAppearance::schemeFromPortal(const QVariant& value)
{
    const QVariant v = unwrap(value);
    bool ok = false;
    const uint scheme = v.toUInt(&ok);
    // The type is checked besides ok because toUInt would also convert a string "1" or a Boolean
    // true.
    if (!ok || (v.userType() != QMetaType::UInt && v.userType() != QMetaType::Int))
        return std::nullopt;
    if (scheme == 1)
        return true;
    if (scheme == 2)
        return false;
    return std::nullopt;
}

std::optional<bool> SystemAppearance::animationsFromPortal(const QVariant& value)
{
    const QVariant v = unwrap(value);
    if (v.userType() != QMetaType::Bool)
        return std::nullopt;
    return v.toBool();
}

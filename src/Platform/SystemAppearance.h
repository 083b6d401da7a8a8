#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

// The desktop's appearance settings, read from the settings portal over D-Bus and followed as
// they change: the preferred colour scheme and whether animations are turned off. Without a
// portal the scheme stays unknown (the caller falls back to the palette) and motion stays on.
class SystemAppearance : public QObject {
    Q_OBJECT
public:
    static SystemAppearance& shared();

    // true: prefers dark, false: prefers light, nullopt: no preference known.
    std::optional<bool> prefersDark() const { return m_prefersDark; }
    bool reduceMotion() const { return m_reduceMotion; }

    // Takes one portal setting (from a read or a change signal); other settings are ignored.
    void applySetting(const QString& nameSpace, const QString& key, const QVariant& value);

    // The portal's "color-scheme" value: 1 prefers dark, 2 prefers light, anything else none.
    static std::optional<bool> schemeFromPortal(const QVariant& value);
    // The desktop's "enable-animations" value, when it is a Boolean.
    static std::optional<bool> animationsFromPortal(const QVariant& value);

Q_SIGNALS:
    void changed();

private:
    SystemAppearance();
    void read(const QString& nameSpace, const QString& key);

private Q_SLOTS:
    void onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    std::optional<bool> m_prefersDark;
    bool m_reduceMotion = false;
};

/*
 * Checks how loosely typed setting values become a dark, light or unknown scheme and an animations
 * flag, and how such a setting reaches the rest of the program. The first two tests call the
 * static readers with no shared state. The last one drives the instance from shared(), so it has
 * to set a known starting state before it counts signals.
 */
#include "Platform/SystemAppearance.h"
#include "Support/QtPrinters.h"

#include <QDBusVariant>
#include <QSignalSpy>
#include <gmock/gmock.h>

TEST(SystemAppearance, ReadsThePortalColourScheme)
{
    const auto wrapped = [](const QVariant& v) { return QVariant::fromValue(QDBusVariant(v)); };
    // 1 reads as dark and 2 as light, whether signed or unsigned and however deep the D-Bus
    // wrapping (two layers here). 0, 7, strings, bools and an invalid QVariant give nullopt,
    // although QVariant itself could convert "1" or true to a number.
    const std::vector<std::pair<QVariant, std::optional<bool>>> cases{
        {QVariant::fromValue(1u), true},
        {QVariant::fromValue(2u), false},
        {QVariant::fromValue(0u), std::nullopt},
        {QVariant::fromValue(7u), std::nullopt},
        {QVariant(1), true},
        {wrapped(QVariant::fromValue(1u)), true},
        {wrapped(wrapped(QVariant::fromValue(2u))), false},
        {QVariant(QStringLiteral("1")), std::nullopt},
        {QVariant(true), std::nullopt},
        {QVariant(), std::nullopt},
    };
    for (const auto& [value, dark] : cases)
        EXPECT_EQ(SystemAppearance::schemeFromPortal(value), dark) << qPrintable(value.typeName() ? value.typeName() : "none");
}

TEST(SystemAppearance, ReadsTheAnimationSetting)
{
    EXPECT_EQ(SystemAppearance::animationsFromPortal(QVariant(false)), false);
    EXPECT_EQ(SystemAppearance::animationsFromPortal(QVariant::fromValue(QDBusVariant(true))), true);
    EXPECT_EQ(SystemAppearance::animationsFromPortal(QVariant(0)), std::nullopt);
    EXPECT_EQ(SystemAppearance::animationsFromPortal(QVariant(QStringLiteral("false"))), std::nullopt);
}

TEST(SystemAppearance, SettingsChangeTheAppearanceOnce)
{
    SystemAppearance& a = SystemAppearance::shared();
    const QString motion = QStringLiteral("org.gnome.desktop.interface");
    const QString animations = QStringLiteral("enable-animations");
    // Comes before the spy: if the shared object had motion reduced already, the first false below
    // would change nothing and the count would be off.
    a.applySetting(motion, animations, QVariant(true));
    QSignalSpy changed(&a, &SystemAppearance::changed);

    a.applySetting(motion, animations, QVariant(false));
    EXPECT_TRUE(a.reduceMotion());
    a.applySetting(motion, animations, QVariant(false));
    EXPECT_EQ(changed.count(), 1);
    a.applySetting(motion, animations, QVariant(QStringLiteral("junk")));  // unreadable: motion on
    EXPECT_FALSE(a.reduceMotion());
    a.applySetting(QStringLiteral("org.other"), animations, QVariant(false));
    EXPECT_FALSE(a.reduceMotion());
    // One signal for the first false and one for the return to motion; the repeat and the foreign
    // schema add none.
    EXPECT_EQ(changed.count(), 2);
}

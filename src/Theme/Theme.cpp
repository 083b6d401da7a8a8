/*
 * Keeps the current tokens in step with the user's choice and the desktop. Setters, the
 * SystemAppearance signal and the application's palette event all end in rebuild(), which resolves
 * the scheme, fetches the record from the cache and emits tokensChanged only when the record
 * differs. The getters of lists and maps read whatever record is current.
 */
#include "Theme/Theme.h"

#include "Platform/SystemAppearance.h"
#include "Kit/AssignIfChanged.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

Theme::Theme(QObject* parent) : QObject(parent)
{
    // Reduced motion is not part of the tokens, so its signal goes out even when rebuild() finds
    // nothing new.
    connect(&SystemAppearance::shared(), &SystemAppearance::changed, this, [this] {
        rebuild();
        Q_EMIT reduceMotionChanged();
    });
    // Palette changes reach the application object as events, hence a filter on qApp, which must
    // exist by now.
    qApp->installEventFilter(this);
    rebuild();
}

QString Theme::theme() const { return rawValue(m_theme); }

// An unknown string counts as system. Going from system to dark on a dark desktop emits
// choiceChanged alone, since the tokens stay equal.
void Theme::setTheme(const QString& theme)
{
    if (!assignIfChanged(m_theme, enumFromRaw<AppTheme>(theme).value_or(AppTheme::system)))
        return;
    Q_EMIT choiceChanged();
    rebuild();
}

QString Theme::accentPalette() const { return rawValue(m_accent); }

void Theme::setAccentPalette(const QString& accent)
{
    if (!assignIfChanged(m_accent, enumFromRaw<AccentPalette>(accent).value_or(AccentPalette::zest)))
        return;
    Q_EMIT choiceChanged();
    rebuild();
}

// While the accent is zest a new hex is stored and announced, but the tokens do not change.
void Theme::setCustomAccentHex(uint hex)
{
    if (!assignIfChanged(m_customHex, hex))
        return;
    Q_EMIT choiceChanged();
    rebuild();
}

bool Theme::reduceMotion() const { return SystemAppearance::shared().reduceMotion(); }

// Each entry is also the name of a QColor property of this class, so the two lists have to be kept
// together.
QStringList Theme::colorNames()
{
    return {
        QStringLiteral("canvas"),
        QStringLiteral("surface"),
        QStringLiteral("surface2"),
        QStringLiteral("hover"),
        QStringLiteral("sidebar"),
        QStringLiteral("hairline"),
        QStringLiteral("ink"),
        QStringLiteral("ink2"),
        QStringLiteral("ink3"),
        QStringLiteral("accent"),
        QStringLiteral("accentStrong"),
        QStringLiteral("accentPressed"),
        QStringLiteral("accentSoft"),
        QStringLiteral("accentSoft2"),
        QStringLiteral("onAccent"),
        QStringLiteral("teal"),
        QStringLiteral("tealSoft"),
        QStringLiteral("blue"),
        QStringLiteral("blueSoft"),
        QStringLiteral("amber"),
        QStringLiteral("amberSoft"),
        QStringLiteral("green"),
        QStringLiteral("greenSoft"),
        QStringLiteral("rose"),
        QStringLiteral("roseSoft"),
        QStringLiteral("white"),
        QStringLiteral("chart1"),
        QStringLiteral("chart2"),
        QStringLiteral("chart3"),
        QStringLiteral("chart4"),
        QStringLiteral("chart5"),
    };
}

QVariantList Theme::charts() const
{
    QVariantList colors;
    for (int i = 0; i < 5; ++i)
        colors << m_tokens.chart(i);
    return colors;
}

QVariantMap Theme::tones() const
{
    QVariantMap colors;
    for (const Tone tone : allCases<Tone>())
        colors.insert(rawValue(tone), m_tokens.tone(tone));
    return colors;
}

QVariantMap Theme::softTones() const
{
    QVariantMap colors;
    for (const Tone tone : allCases<Tone>())
        colors.insert(rawValue(tone), m_tokens.toneSoft(tone));
    return colors;
}

// Without a portal preference the desktop's palette tells: a dark window colour means dark.
ColorScheme Theme::currentScheme() const
{
    switch (m_theme) {
    case AppTheme::light: return ColorScheme::light;
    case AppTheme::dark: return ColorScheme::dark;
    case AppTheme::system: break;
    }
    const std::optional<bool> dark = SystemAppearance::shared().prefersDark();
    // Lightness runs from 0 to 255, so 127 still counts as dark and 128 as light.
    const bool isDark = dark.value_or(QGuiApplication::palette().color(QPalette::Window).lightness() < 128);
    return isDark ? ColorScheme::dark : ColorScheme::light;
}

void Theme::rebuild()
{
    const ThemeTokens next = ThemeTokens::cached(currentScheme(), m_accent, m_customHex);
    // Equality looks at scheme and accent hex only, which is enough because the colours follow
    // from those two.
    if (next == m_tokens)
        return;
    m_tokens = next;
    Q_EMIT tokensChanged();
}

bool Theme::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        rebuild();
    // The event is only observed: the base class returns false, so it still reaches the
    // application.
    return QObject::eventFilter(watched, event);
}

/*
 * Holds the style, scheme and accent that draw() hands to PatternPainter. Each setter ignores an
 * unchanged value, then stores, emits and invalidates in that order.
 */
#include "UI/BackgroundPattern.h"

#include "UI/PatternPainter.h"

void BackgroundPattern::setStyle(const QString& style)
{
    const AppBackground value = enumFromRaw<AppBackground>(style).value_or(AppBackground::plain);
    if (value == m_style)
        return;
    m_style = value;
    Q_EMIT styleChanged();
    invalidate();
}

void BackgroundPattern::setColorScheme(const QString& scheme)
{
    // Everything except "light" counts as dark, so an unknown scheme draws dark.
    const bool dark = scheme != QStringLiteral("light");
    if (dark == m_dark)
        return;
    m_dark = dark;
    Q_EMIT colorSchemeChanged();
    invalidate();
}

void BackgroundPattern::setAccent(const QColor& accent)
{
    if (accent == m_accent)
        return;
    m_accent = accent;
    Q_EMIT accentChanged();
    invalidate();
}

void BackgroundPattern::draw(QPainter& painter, QSizeF area) const
{
    PatternPainter::draw(painter, m_style, m_dark, m_accent, area);
}

/*
 * Keeps the inputs of a window background and leaves the drawing itself to PatternPainter. The
 * setters go through setInput(), so an unchanged value neither notifies nor redraws.
 */
#include "Kit/Paint/BackgroundPattern.h"

#include "Kit/Paint/PatternPainter.h"

void BackgroundPattern::setStyle(const QString& style)
{
    setInput(m_style, enumFromRaw<AppBackground>(style).value_or(AppBackground::plain), &BackgroundPattern::styleChanged);
}

void BackgroundPattern::setColorScheme(const QString& scheme)
{
    // Anything but "light" counts as dark.
    setInput(m_dark, bool(scheme != QStringLiteral("light")), &BackgroundPattern::colorSchemeChanged);
}

void BackgroundPattern::setAccent(const QColor& accent)
{
    setInput(m_accent, accent, &BackgroundPattern::accentChanged);
}

void BackgroundPattern::draw(QPainter& painter, QSizeF area) const
{
    PatternPainter::draw(painter, m_style, m_dark, m_accent, area);
}

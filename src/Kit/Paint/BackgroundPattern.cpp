#include "Kit/Paint/BackgroundPattern.h"

#include "Kit/Paint/PatternPainter.h"
#include "Kit/AssignIfChanged.h"

void BackgroundPattern::setStyle(const QString& style)
{
    if (!assignIfChanged(m_style, enumFromRaw<AppBackground>(style).value_or(AppBackground::plain)))
        return;
    Q_EMIT styleChanged();
    invalidate();
}

void BackgroundPattern::setColorScheme(const QString& scheme)
{
    if (!assignIfChanged(m_dark, scheme != QStringLiteral("light")))
        return;
    Q_EMIT colorSchemeChanged();
    invalidate();
}

void BackgroundPattern::setAccent(const QColor& accent)
{
    if (!assignIfChanged(m_accent, accent))
        return;
    Q_EMIT accentChanged();
    invalidate();
}

void BackgroundPattern::draw(QPainter& painter, QSizeF area) const
{
    PatternPainter::draw(painter, m_style, m_dark, m_accent, area);
}

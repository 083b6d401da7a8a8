/*
 * Loads the logo once at construction and draws it centred at the largest size that keeps its
 * proportions.
 */
#include "MenuBar/LogoMark.h"

#include "Platform/Paths.h"

#include <QPainter>

LogoMark::LogoMark(QQuickItem* parent)
    : CachedPaintedItem(parent), m_logo(Paths::resources() + QStringLiteral("/Logo.svg"))
{
}

void LogoMark::draw(QPainter& painter, QSizeF area) const
{
    if (!m_logo.isValid())
        return;
    // A square logo in a 40 by 20 area becomes 20 by 20, starting at x 10.
    const QSizeF fitted = m_logo.defaultSize().toSizeF().scaled(area, Qt::KeepAspectRatio);
    const QPointF origin((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2);
    m_logo.render(&painter, QRectF(origin, fitted));
}

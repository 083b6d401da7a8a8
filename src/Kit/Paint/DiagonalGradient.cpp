/*
 * Draws a rounded rectangle under a corner-to-corner gradient, using the base class's cached
 * image. Both setters report through one signal, and without colours nothing is drawn.
 */
#include "Kit/Paint/DiagonalGradient.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

void DiagonalGradient::setColors(const QVariantList& colors) { setInput(m_colors, colors, &DiagonalGradient::fillChanged); }
void DiagonalGradient::setRadius(qreal radius) { setInput(m_radius, radius, &DiagonalGradient::fillChanged); }

void DiagonalGradient::draw(QPainter& painter, QSizeF area) const
{
    if (m_colors.isEmpty())
        return;
    QLinearGradient gradient(QPointF(0, 0), QPointF(area.width(), area.height()));
    // At least 1, so a single colour sits at 0 instead of dividing by zero; three colours sit at
    // 0, 0.5 and 1.
    const qsizetype last = std::max<qsizetype>(1, m_colors.size() - 1);
    for (qsizetype i = 0; i < m_colors.size(); ++i)
        gradient.setColorAt(qreal(i) / qreal(last), m_colors.at(i).value<QColor>());
    // Limits the radius to half the shorter side: 5 for an area of 40 by 10.
    const qreal radius = std::clamp(m_radius, 0.0, std::min(area.width(), area.height()) / 2);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), area), radius, radius);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, gradient);
}

#include "MenuBar/RingTimer.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr qreal kLine = 2;

}  // namespace

void RingTimer::draw(QPainter& painter, QSizeF area) const
{
    // Inset by a point, so the stroke stays inside the frame.
    const QRectF circle = QRectF(QPointF(0, 0), area).adjusted(1, 1, -1, -1);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor track = m_color;
    track.setAlphaF(0.22f * track.alphaF());
    painter.setPen(QPen(track, kLine, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(circle);

    const double fraction = std::clamp(m_progress, 0.0, 1.0);
    if (fraction <= 0)
        return;
    painter.setPen(QPen(m_color, kLine, Qt::SolidLine, Qt::RoundCap));
    // Qt counts angles anticlockwise from three o'clock in sixteenths of a degree.
    painter.drawArc(circle, 90 * 16, -int(std::lround(fraction * 360 * 16)));
}

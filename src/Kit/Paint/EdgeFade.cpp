/*
 * Builds a closed path from the two band heights and the arc, blurs it at the device's pixel size
 * and paints the resulting image. The setters share one change signal. The geometry helpers are
 * static and take plain numbers, so they work without an item.
 */
#include "Kit/Paint/EdgeFade.h"

#include "Kit/Paint/AlphaBlur.h"

#include <QPainter>
#include <algorithm>

qreal EdgeFade::archDepth(qreal top, qreal bottom, qreal arc)
{
    // With bands of 40 and 30 an arc of 22 is kept; with a band of 10 it is cut to 8, and a band
    // under 2 gives 0.
    return std::max(0.0, std::min(arc, std::min(top, bottom) - 2));
}

qreal EdgeFade::blurRadius(qreal top, qreal bottom) { return std::max(0.0, 0.55 * std::min(top, bottom)); }

QPainterPath EdgeFade::maskPath(QSizeF area, qreal top, qreal bottom, qreal arc)
{
    const qreal w = area.width();
    const qreal h = area.height();
    const qreal a = archDepth(top, bottom, arc);
    QPainterPath path;
    path.moveTo(0, top);
    // The control point lies `a` above the band's edge, so the curve itself rises half as far: 11
    // points for a depth of 22.
    path.quadTo(w / 2, top - a, w, top);
    path.lineTo(w, h - bottom);
    path.quadTo(w / 2, h - bottom + a, 0, h - bottom);
    path.closeSubpath();
    return path;
}

void EdgeFade::setFadeTop(qreal top) { setInput(m_top, top, &EdgeFade::maskChanged); }
void EdgeFade::setFadeBottom(qreal bottom) { setInput(m_bottom, bottom, &EdgeFade::maskChanged); }
void EdgeFade::setArc(qreal arc) { setInput(m_arc, arc, &EdgeFade::maskChanged); }

void EdgeFade::draw(QPainter& painter, QSizeF area) const
{
    QPaintDevice* device = painter.device();
    painter.drawImage(QPointF(0, 0), AlphaBlur::blurredPath(maskPath(area, m_top, m_bottom, m_arc), QSize(device->width(), device->height()),
                                                            device->devicePixelRatioF(), blurRadius(m_top, m_bottom)));
}

/*
 * Builds a shape's outline, has it blurred into an image of the device's size, and tints that
 * image before drawing it. The silhouette is inset by the blur radius, so the blur has room to
 * spread inside the item.
 */
#include "Kit/Paint/SoftShadow.h"

#include "Kit/Paint/AlphaBlur.h"
#include "Kit/Paint/ParallelogramShape.h"

#include <QPainter>
#include <algorithm>

void SoftShadow::setColor(const QColor& color) { setInput(m_color, color, &SoftShadow::shadowChanged); }
void SoftShadow::setBlurRadius(qreal radius) { setInput(m_blur, std::max(0.0, radius), &SoftShadow::shadowChanged); }
void SoftShadow::setCornerRadius(qreal radius) { setInput(m_cornerRadius, radius, &SoftShadow::shadowChanged); }
void SoftShadow::setSlant(qreal slant) { setInput(m_slant, slant, &SoftShadow::shadowChanged); }

QPainterPath SoftShadow::silhouette(QSizeF area) const
{
    const QRectF rect(QPointF(0, 0), area);
    if (m_slant != 0)
        return ParallelogramShape::path(rect, m_slant, m_cornerRadius, m_blur);
    const QRectF shape = rect.adjusted(m_blur, m_blur, -m_blur, -m_blur);
    QPainterPath path;
    // A blur of half a side or more leaves no shape: 40 wide with blur 20 gives width 0 and an
    // empty path.
    if (shape.width() > 0 && shape.height() > 0) {
        // The limit is half the shorter side, so a 100 by 40 shape with radius 50 gets 20, a
        // capsule.
        const qreal radius = std::clamp(m_cornerRadius, 0.0, std::min(shape.width(), shape.height()) / 2);
        path.addRoundedRect(shape, radius, radius);
    }
    return path;
}

void SoftShadow::draw(QPainter& painter, QSizeF area) const
{
    QPaintDevice* device = painter.device();
    QImage shadow = AlphaBlur::blurredPath(silhouette(area), QSize(device->width(), device->height()), device->devicePixelRatioF(), m_blur);
    // Tint the blurred alpha with the shadow colour.
    QPainter tint(&shadow);
    // SourceIn acts on the shadow's own image here, so the target painter's content and mode stay
    // as they are.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(QRectF(QPointF(0, 0), area), m_color);
    tint.end();
    painter.drawImage(QPointF(0, 0), shadow);
}

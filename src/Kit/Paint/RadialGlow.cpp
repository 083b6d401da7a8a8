/*
 * Paints a radial glow through an off-screen mask: draw fades black out from the centre, blurs the
 * result, then tints it on the target painter. The setters raise negative radii to zero, so a zero
 * radius or a fully clear colour is enough for draw to stop early.
 */
#include "Kit/Paint/RadialGlow.h"

#include "Kit/Paint/AlphaBlur.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

void RadialGlow::setColor(const QColor& color) { setInput(m_color, color, &RadialGlow::glowChanged); }
void RadialGlow::setRadius(qreal radius) { setInput(m_radius, std::max(0.0, radius), &RadialGlow::glowChanged); }
void RadialGlow::setBlurRadius(qreal radius) { setInput(m_blur, std::max(0.0, radius), &RadialGlow::glowChanged); }

void RadialGlow::draw(QPainter& painter, QSizeF area) const
{
    if (m_radius <= 0 || m_color.alpha() == 0)
        return;
    // The fade at full strength as a mask, blurred, then tinted on the item's deeper image so a
    // faint colour keeps its smooth steps.
    const QPaintDevice* device = painter.device();
    const qreal ratio = device->devicePixelRatioF();
    // The mask has the device's pixel size and ratio, so painting into it is still in points: 200
    // pixels at ratio 2 span 100 points.
    QImage mask(device->width(), device->height(), QImage::Format_ARGB32_Premultiplied);
    mask.setDevicePixelRatio(ratio);
    mask.fill(Qt::transparent);
    {
        const QPointF centre(area.width() / 2, area.height() / 2);
        QRadialGradient fade(centre, m_radius);
        fade.setColorAt(0, Qt::black);
        fade.setColorAt(1, Qt::transparent);
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fade);
        p.drawEllipse(centre, m_radius, m_radius);
    }
    // The blur is passed in mask pixels, so 10 points at ratio 2 become 20.
    AlphaBlur::blurMask(mask, m_blur * ratio);
    painter.drawImage(QPointF(0, 0), mask);
    // SourceIn keeps the fill only in proportion to the alpha already there, so the mask has to be
    // drawn first.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(QPointF(0, 0), area), m_color);
}

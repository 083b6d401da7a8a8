/*
 * Paints a circular gauge in layers: the track, then an optional blurred glow, then the gradient
 * arc on top. The setters bring numbers into a drawable range before storing them, so draw() can
 * use them as they are.
 */
#include "Pages/Activity/UsageRing.h"

#include "Kit/Paint/AlphaBlur.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>

void UsageRing::setFraction(qreal fraction)
{
    // Clamping would let NaN through, so finiteness is tested first. Thus 1.4 becomes 1 and -0.2
    // becomes 0, but infinity becomes 0 too.
    setInput(m_fraction, std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0, &UsageRing::ringChanged);
}
void UsageRing::setLineWidth(qreal width) { setInput(m_lineWidth, std::max(0.0, width), &UsageRing::ringChanged); }
void UsageRing::setInset(qreal inset) { setInput(m_inset, std::max(0.0, inset), &UsageRing::ringChanged); }
void UsageRing::setTrackColor(const QColor& color) { setInput(m_track, color, &UsageRing::ringChanged); }
void UsageRing::setStartColor(const QColor& color) { setInput(m_start, color, &UsageRing::ringChanged); }
void UsageRing::setEndColor(const QColor& color) { setInput(m_end, color, &UsageRing::ringChanged); }
void UsageRing::setGlowColor(const QColor& color) { setInput(m_glow, color, &UsageRing::ringChanged); }
void UsageRing::setGlowRadius(qreal radius) { setInput(m_glowRadius, std::max(0.0, radius), &UsageRing::ringChanged); }

void UsageRing::draw(QPainter& painter, QSizeF area) const
{
    // Strokes are centred on this circle, so half the line width falls outside it: a width of 4
    // needs an inset of at least 2 to stay within the item. An inset that uses up the area draws
    // nothing.
    const QRectF circle = QRectF(QPointF(0, 0), area).adjusted(m_inset, m_inset, -m_inset, -m_inset);
    if (circle.width() <= 0 || circle.height() <= 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_track, m_lineWidth, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);
    if (m_fraction <= 0)
        return;

    // Twelve o'clock is 90 degrees in Qt's angles; a negative span runs clockwise.
    QPainterPath arc;
    // arcTo joins the current position to the arc's start with a line, so the path has to be moved
    // there first. A fraction of 0.25 then spans -90 degrees and ends at three o'clock.
    arc.arcMoveTo(circle, 90);
    arc.arcTo(circle, 90, -360 * m_fraction);
    QPainterPathStroker stroker;
    stroker.setWidth(m_lineWidth);
    stroker.setCapStyle(Qt::RoundCap);
    // The outline is built once and used for both glow and fill, so the two match, round ends
    // included.
    const QPainterPath stroke = stroker.createStroke(arc);

    if (m_glow.alpha() > 0 && m_glowRadius > 0) {
        QPaintDevice* device = painter.device();
        QImage glow = AlphaBlur::blurredPath(stroke, QSize(device->width(), device->height()), device->devicePixelRatioF(), m_glowRadius);
        QPainter tint(&glow);
        // SourceIn keeps the blurred shape's alpha and replaces its colour with the glow colour,
        // whose own alpha scales the result.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(QRectF(QPointF(0, 0), area), m_glow);
        // Painting on the image must end before the image is drawn.
        tint.end();
        painter.drawImage(QPointF(0, 0), glow);
    }

    QLinearGradient gradient(circle.topLeft(), circle.bottomRight());
    gradient.setColorAt(0, m_start);
    gradient.setColorAt(1, m_end);
    painter.fillPath(stroke, gradient);
}

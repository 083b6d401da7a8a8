/*
 * Traces the slanted outline clockwise from the middle of the top edge, rounding each corner with
 * a tangent arc, then paints fill, sheen and stroke in that order. Painting and hit tests both go
 * through outline(), so a change to the geometry reaches both. The radius is limited before the
 * arcs are added, because the arc step does not check the lengths of the edges.
 */
#include "Kit/Paint/ParallelogramShape.h"

#include <QLinearGradient>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

QPointF unit(QPointF v)
{
    const qreal length = std::hypot(v.x(), v.y());
    // Coinciding points have no direction and give a zero vector instead of a division by zero.
    return length > 0 ? v / length : QPointF();
}

// Line towards `corner`, then a circular arc of `radius` tangent to the segment in and to the
// segment towards `next` (one cubic; exact to well under a pixel at these sizes).
void addTangentArc(QPainterPath& path, QPointF corner, QPointF next, qreal radius)
{
    const QPointF in = unit(path.currentPosition() - corner);
    const QPointF out = unit(next - corner);
    // Rounding can push the product just past 1, where acos() would return NaN.
    const qreal cosine = std::clamp(QPointF::dotProduct(in, out), -1.0, 1.0);
    const qreal between = std::acos(cosine);
    // With no radius, or with edges that fold back or run straight on, there is no arc to fit and
    // the corner stays a plain point.
    if (radius <= 0 || between <= 0 || between >= M_PI) {
        path.lineTo(corner);
        return;
    }
    const qreal sweep = M_PI - between;
    const qreal tangent = radius / std::tan(between / 2);
    // For a right angle and a radius of 6, the arc starts 6 from the corner and the handles are
    // 4/3 × 6 × tan(22.5°), about 3.31 long.
    const qreal handle = 4.0 / 3.0 * radius * std::tan(sweep / 4);
    const QPointF start = corner + in * tangent;
    const QPointF end = corner + out * tangent;
    path.lineTo(start);
    // Both handles run along the edges towards the corner, which makes the curve leave and meet
    // them without a kink.
    path.cubicTo(start - in * handle, end - out * handle, end);
}

}  // namespace

qreal ParallelogramShape::effectiveRadius(const QRectF& inset, qreal slant, qreal cornerRadius)
{
    const qreal offset = slant * inset.height();
    // At height 40 and slant 0.18 the offset is 7.2. A width of 100 allows a radius up to 20, a
    // width of 20 only 2.8, and a width of 12 gives a negative limit, so the radius becomes 0.
    const qreal limit = std::min(inset.height(), inset.width() - 2 * offset) / 2;
    return std::max(0.0, std::min(cornerRadius, limit));
}

QPainterPath ParallelogramShape::path(const QRectF& rect, qreal slant, qreal cornerRadius, qreal insetAmount)
{
    const QRectF r = rect.adjusted(insetAmount, insetAmount, -insetAmount, -insetAmount);
    // Written as a negated test so that a NaN size is rejected as well.
    if (!(r.width() > 0 && r.height() > 0))
        return {};
    const qreal offset = slant * r.height();
    const qreal radius = effectiveRadius(r, slant, cornerRadius);
    const QPointF topLeft(r.left() + offset, r.top());
    const QPointF topRight(r.right(), r.top());
    const QPointF bottomRight(r.right() - offset, r.bottom());
    const QPointF bottomLeft(r.left(), r.bottom());

    QPainterPath path;
    // Each arc needs an incoming edge, so the path starts mid-edge and all four corners are
    // handled alike.
    path.moveTo((topLeft.x() + topRight.x()) / 2, r.top());
    addTangentArc(path, topRight, bottomRight, radius);
    addTangentArc(path, bottomRight, bottomLeft, radius);
    addTangentArc(path, bottomLeft, topLeft, radius);
    addTangentArc(path, topLeft, topRight, radius);
    path.closeSubpath();
    return path;
}

void ParallelogramShape::setSlant(qreal slant) { setInput(m_slant, slant, &ParallelogramShape::shapeChanged); }
void ParallelogramShape::setCornerRadius(qreal radius) { setInput(m_cornerRadius, radius, &ParallelogramShape::shapeChanged); }
void ParallelogramShape::setInsetAmount(qreal inset) { setInput(m_inset, inset, &ParallelogramShape::shapeChanged); }
void ParallelogramShape::setFillColor(const QColor& color) { setInput(m_fill, color, &ParallelogramShape::lookChanged); }
void ParallelogramShape::setSheenOpacity(qreal opacity) { setInput(m_sheen, opacity, &ParallelogramShape::lookChanged); }
void ParallelogramShape::setStrokeColor(const QColor& color) { setInput(m_stroke, color, &ParallelogramShape::lookChanged); }
void ParallelogramShape::setStrokeWidth(qreal width) { setInput(m_strokeWidth, width, &ParallelogramShape::lookChanged); }

QPainterPath ParallelogramShape::outline(QSizeF area, qreal extraInset) const
{
    return path(QRectF(QPointF(0, 0), area), m_slant, m_cornerRadius, m_inset + extraInset);
}

bool ParallelogramShape::contains(const QPointF& point) const { return outline(size()).contains(point); }

void ParallelogramShape::draw(QPainter& painter, QSizeF area) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = outline(area);
    if (m_fill.alpha() > 0)
        painter.fillPath(shape, m_fill);
    if (m_sheen > 0) {
        // Below the gradient's end its last colour carries on, so the lower half receives fully
        // transparent white.
        QLinearGradient sheen(0, 0, 0, area.height() / 2);
        sheen.setColorAt(0, QColor::fromRgbF(1, 1, 1, float(std::clamp(m_sheen, 0.0, 1.0))));
        sheen.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
        painter.fillPath(shape, sheen);
    }
    // A stroke is centred on its path, so an extra inset of half its width puts its outer side on
    // the outline.
    if (m_stroke.alpha() > 0 && m_strokeWidth > 0)
        painter.strokePath(outline(area, m_strokeWidth / 2), QPen(m_stroke, m_strokeWidth));
}

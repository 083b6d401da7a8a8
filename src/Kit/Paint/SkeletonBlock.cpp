/*
 * Paints a rounded block and moves a light band over it with an endlessly looping animation. Each
 * animation value becomes the phase, from which draw works out where the band lies. Completion, a
 * visibility change and the motion setting all lead to follow, which alone starts or stops the
 * sweep.
 */
#include "Kit/Paint/SkeletonBlock.h"

#include <QEasingCurve>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// The ease-in-out curve of the system's animations, (0.42, 0) to (0.58, 1).
QEasingCurve easeInOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The spline starts at (0, 0) by itself; the last point has to be (1, 1) for the easing to end
    // at full progress.
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

}  // namespace

SkeletonBlock::SkeletonBlock(QQuickItem* parent) : CachedPaintedItem(parent)
{
    m_sweep.setStartValue(kStartPhase);
    m_sweep.setEndValue(kEndPhase);
    m_sweep.setDuration(kSweepMs);
    m_sweep.setLoopCount(-1);
    m_sweep.setEasingCurve(easeInOut());
    connect(&m_sweep, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { setPhase(value.toReal()); });
    connect(&m_sweep, &QAbstractAnimation::stateChanged, this, &SkeletonBlock::sweepingChanged);
}

void SkeletonBlock::setReduceMotion(bool reduceMotion)
{
    setInput(m_reduceMotion, reduceMotion, &SkeletonBlock::reduceMotionChanged);
    // follow reads the motion flag, so it comes after the new value is set.
    follow();
}

void SkeletonBlock::componentComplete()
{
    CachedPaintedItem::componentComplete();
    follow();
}

void SkeletonBlock::itemChange(ItemChange change, const ItemChangeData& value)
{
    CachedPaintedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged)
        follow();
}

// Sweeps while shown and motion is welcome; each new start begins at the leading edge again.
void SkeletonBlock::follow()
{
    const bool wanted = isComponentComplete() && isVisible() && !m_reduceMotion;
    // Repeated triggers leave a running sweep where it is.
    if (wanted == sweeping())
        return;
    if (wanted) {
        m_sweep.start();
    } else {
        m_sweep.stop();
        // Stopping leaves the animation's last value in place, so the phase is put back by hand.
        setPhase(kStartPhase);
    }
}

void SkeletonBlock::setPhase(qreal phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    Q_EMIT phaseChanged();
    // Under Reduce Motion draw ignores the phase, so listeners hear of the change but no repaint
    // is needed.
    if (!m_reduceMotion)
        invalidate();
}

void SkeletonBlock::draw(QPainter& painter, QSizeF area) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), area), m_radius, m_radius);
    painter.fillPath(shape, m_color);
    if (m_reduceMotion)
        return;
    // For a block 200 wide, phase -0.3 puts the band at -60 to 60 with its peak on the left edge;
    // phase 1.3 starts it at 260, past the right edge.
    const qreal left = area.width() * m_phase;
    const qreal width = area.width() * kBandWidth;
    QLinearGradient band(left, 0, left + width, 0);
    band.setColorAt(0, Qt::transparent);
    band.setColorAt(0.5, QColor::fromRgbF(1, 1, 1, float(kBandOpacity)));
    band.setColorAt(1, Qt::transparent);
    painter.setClipPath(shape);
    // Plus adds the white to the block's colour, and the clip set just before keeps it off the
    // rounded corners.
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.fillRect(QRectF(left, 0, width, area.height()), band);
}

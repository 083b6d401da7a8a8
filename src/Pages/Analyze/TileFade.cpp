/*
 * Crossfades a look between two tiles with one animation from 0 to 1: the new tile's weight is its
 * value, the old tile's is the rest.
 */
#include "Pages/Analyze/TileFade.h"

TileFade::TileFade(QObject* parent) : QObject(parent)
{
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(150);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, &TileFade::stepped);
    // The last value can arrive while running() still holds, so the end is told as well.
    connect(&m_animation, &QVariantAnimation::finished, this, &TileFade::stepped);
}

void TileFade::moveTo(const QString& path, bool animated)
{
    if (path == m_current)
        return;
    // A move during a fade drops the oldest tile at once: going from A to B to C leaves A at
    // weight 0.
    m_previous = std::exchange(m_current, path);
    m_animation.stop();
    if (animated)
        m_animation.start();
    else
        Q_EMIT stepped();
}

double TileFade::weight(const QString& path) const
{
    if (path.isEmpty())
        return 0;
    const double shown = running() ? m_animation.currentValue().toDouble() : 1.0;
    if (path == m_current)
        return shown;
    return path == m_previous ? 1 - shown : 0;
}

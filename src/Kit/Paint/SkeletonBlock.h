#pragma once

#include "Kit/Paint/CachedPaintedItem.h"

#include <QColor>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

// One placeholder shape of a skeleton loader: a rounded block in `color` with a soft light band
// sweeping across it, drawn only inside the block. The band's `phase` (its offset in block
// widths) runs from -0.3 to 1.3 in 1.4 s, eased in and out, over and over, from the moment the
// block is shown. Under Reduce Motion the block is drawn flat and nothing moves.
class SkeletonBlock : public CachedPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(qreal phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(bool sweeping READ sweeping NOTIFY sweepingChanged)
public:
    static constexpr qreal kStartPhase = -0.3;
    static constexpr qreal kEndPhase = 1.3;
    static constexpr int kSweepMs = 1400;
    static constexpr qreal kBandWidth = 0.6;  // of the block's width
    static constexpr qreal kBandOpacity = 0.14;

    explicit SkeletonBlock(QQuickItem* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color) { setInput(m_color, color, &SkeletonBlock::colorChanged); }
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius) { setInput(m_radius, radius, &SkeletonBlock::radiusChanged); }
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduceMotion);
    qreal phase() const { return m_phase; }
    bool sweeping() const { return m_sweep.state() == QAbstractAnimation::Running; }

    // The band's clock, for tests that step through a sweep.
    QVariantAnimation& sweep() { return m_sweep; }

Q_SIGNALS:
    void colorChanged();
    void radiusChanged();
    void reduceMotionChanged();
    void phaseChanged();
    void sweepingChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void draw(QPainter& painter, QSizeF area) const override;

private:
    void follow();
    void setPhase(qreal phase);

    QColor m_color = Qt::transparent;
    qreal m_radius = 3;
    bool m_reduceMotion = false;
    qreal m_phase = kStartPhase;
    QVariantAnimation m_sweep;
};

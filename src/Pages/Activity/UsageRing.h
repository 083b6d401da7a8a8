#pragma once

#include "Kit/Paint/CachedPaintedItem.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

// A usage ring: a full track and, over it, an arc from twelve o'clock clockwise for `fraction`
// of the circle, stroked with a gradient from `startColor` (top-leading) to `endColor`
// (bottom-trailing) and round ends, with an optional soft glow. The circle lies `inset` points
// inside the item, so the stroke's outer half and the glow have room.
class UsageRing : public CachedPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal fraction READ fraction WRITE setFraction NOTIFY ringChanged)
    Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY ringChanged)
    Q_PROPERTY(qreal inset READ inset WRITE setInset NOTIFY ringChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY ringChanged)
    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor NOTIFY ringChanged)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor NOTIFY ringChanged)
    Q_PROPERTY(QColor glowColor READ glowColor WRITE setGlowColor NOTIFY ringChanged)
    Q_PROPERTY(qreal glowRadius READ glowRadius WRITE setGlowRadius NOTIFY ringChanged)
public:
    explicit UsageRing(QQuickItem* parent = nullptr) : CachedPaintedItem(parent) {}

    qreal fraction() const { return m_fraction; }
    void setFraction(qreal fraction);
    qreal lineWidth() const { return m_lineWidth; }
    void setLineWidth(qreal width);
    qreal inset() const { return m_inset; }
    void setInset(qreal inset);
    QColor trackColor() const { return m_track; }
    void setTrackColor(const QColor& color);
    QColor startColor() const { return m_start; }
    void setStartColor(const QColor& color);
    QColor endColor() const { return m_end; }
    void setEndColor(const QColor& color);
    QColor glowColor() const { return m_glow; }
    void setGlowColor(const QColor& color);
    qreal glowRadius() const { return m_glowRadius; }
    void setGlowRadius(qreal radius);

Q_SIGNALS:
    void ringChanged();

protected:
    void draw(QPainter& painter, QSizeF area) const override;

private:
    qreal m_fraction = 0;
    qreal m_lineWidth = 4;
    qreal m_inset = 0;
    QColor m_track;
    QColor m_start;
    QColor m_end;
    QColor m_glow = Qt::transparent;
    qreal m_glowRadius = 0;
};

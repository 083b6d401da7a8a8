#pragma once

#include "Kit/Paint/CachedPaintedItem.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

// A soft glow: a radial fade from `color` in the centre to clear at `radius`, blurred by
// `blurRadius`, centred in the item (which should leave room for the blur around the radius).
class RadialGlow : public CachedPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY glowChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY glowChanged)
    Q_PROPERTY(qreal blurRadius READ blurRadius WRITE setBlurRadius NOTIFY glowChanged)
public:
    explicit RadialGlow(QQuickItem* parent = nullptr) : CachedPaintedItem(parent) {}

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    qreal blurRadius() const { return m_blur; }
    void setBlurRadius(qreal radius);

Q_SIGNALS:
    void glowChanged();

protected:
    void draw(QPainter& painter, QSizeF area) const override;

private:
    QColor m_color = Qt::transparent;
    qreal m_radius = 0;
    qreal m_blur = 0;
};

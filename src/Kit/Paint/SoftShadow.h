#pragma once

#include "Kit/Paint/CachedPaintedItem.h"

#include <QColor>
#include <QPainterPath>
#include <QtQml/qqmlregistration.h>

// The blurred silhouette of a shape, for the kit's shadows: a rounded rectangle (a capsule or a
// circle once `cornerRadius` reaches half the shorter side) or, with `slant` set, the slanted
// outline. The shape fills the item less `blurRadius` on every side, which the blur spreads into;
// callers anchor it around the view it shades. Painted once per size, so a hover that changes a
// shadow cross-fades two of them instead of blurring every frame.
class SoftShadow : public CachedPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shadowChanged)
    Q_PROPERTY(qreal blurRadius READ blurRadius WRITE setBlurRadius NOTIFY shadowChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY shadowChanged)
    Q_PROPERTY(qreal slant READ slant WRITE setSlant NOTIFY shadowChanged)
public:
    explicit SoftShadow(QQuickItem* parent = nullptr) : CachedPaintedItem(parent) {}

    // The unblurred silhouette for an item of `area`.
    QPainterPath silhouette(QSizeF area) const;

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    qreal blurRadius() const { return m_blur; }
    void setBlurRadius(qreal radius);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    qreal slant() const { return m_slant; }
    void setSlant(qreal slant);

Q_SIGNALS:
    void shadowChanged();

protected:
    void draw(QPainter& painter, QSizeF area) const override;

private:
    QColor m_color = Qt::black;
    qreal m_blur = 0;
    qreal m_cornerRadius = 0;
    qreal m_slant = 0;
};

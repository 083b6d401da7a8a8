#pragma once

#include "Kit/Paint/CachedPaintedItem.h"

#include <QColor>
#include <QPainterPath>
#include <QtQml/qqmlregistration.h>

// The slanted, rounded outline of the slanted kit: the top edge shifted right and the bottom edge
// left by `slant` × height, corners rounded by `cornerRadius`. Drawn with an optional fill, a white
// sheen that fades out at mid-height, and a stroke laid inside the edge. Hit tests follow the outline.
class ParallelogramShape : public CachedPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal slant READ slant WRITE setSlant NOTIFY shapeChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY shapeChanged)
    Q_PROPERTY(qreal insetAmount READ insetAmount WRITE setInsetAmount NOTIFY shapeChanged)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY lookChanged)
    Q_PROPERTY(qreal sheenOpacity READ sheenOpacity WRITE setSheenOpacity NOTIFY lookChanged)
    Q_PROPERTY(QColor strokeColor READ strokeColor WRITE setStrokeColor NOTIFY lookChanged)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY lookChanged)
public:
    explicit ParallelogramShape(QQuickItem* parent = nullptr) : CachedPaintedItem(parent) {}

    // The outline for a rectangle. The corner radius is never negative, so a shape narrower than
    // its slant, or inset past its size, still gives a valid (sharp or empty) path.
    static QPainterPath path(const QRectF& rect, qreal slant, qreal cornerRadius, qreal insetAmount);
    // The corner radius that path() uses for the rectangle once inset.
    static qreal effectiveRadius(const QRectF& inset, qreal slant, qreal cornerRadius);

    qreal slant() const { return m_slant; }
    void setSlant(qreal slant);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    qreal insetAmount() const { return m_inset; }
    void setInsetAmount(qreal inset);
    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor& color);
    qreal sheenOpacity() const { return m_sheen; }
    void setSheenOpacity(qreal opacity);
    QColor strokeColor() const { return m_stroke; }
    void setStrokeColor(const QColor& color);
    qreal strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(qreal width);

    bool contains(const QPointF& point) const override;

Q_SIGNALS:
    void shapeChanged();
    void lookChanged();

protected:
    void draw(QPainter& painter, QSizeF area) const override;

private:
    QPainterPath outline(QSizeF area, qreal extraInset = 0) const;

    qreal m_slant = 0.18;
    qreal m_cornerRadius = 6;
    qreal m_inset = 0;
    QColor m_fill = Qt::transparent;
    qreal m_sheen = 0;
    QColor m_stroke = Qt::transparent;
    qreal m_strokeWidth = 1;
};

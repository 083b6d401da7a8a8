#pragma once

#include "Kit/Paint/CachedPaintedItem.h"

#include <QColor>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// A rounded rectangle (a capsule once `radius` reaches half its height) filled with a linear
// gradient from the top-leading to the bottom-trailing corner through `colors`, evenly spaced.
class DiagonalGradient : public CachedPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY fillChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY fillChanged)
public:
    explicit DiagonalGradient(QQuickItem* parent = nullptr) : CachedPaintedItem(parent) {}

    QVariantList colors() const { return m_colors; }
    void setColors(const QVariantList& colors);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);

Q_SIGNALS:
    void fillChanged();

protected:
    void draw(QPainter& painter, QSizeF area) const override;

private:
    QVariantList m_colors;
    qreal m_radius = 0;
};

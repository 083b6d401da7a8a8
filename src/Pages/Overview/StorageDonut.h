#pragma once

#include "Kit/Paint/CachedPaintedItem.h"

#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The overview's donut: one sector per value, in order from twelve o'clock clockwise, each
// filled with the colour at its place in `colors`, the hole 0.72 of the outer radius, the sectors
// 1.5 points apart with corners rounded by 4. Drawn in the largest square that fits, centred.
class StorageDonut : public CachedPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<qreal> values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY colorsChanged)
public:
    explicit StorageDonut(QQuickItem* parent = nullptr) : CachedPaintedItem(parent) {}

    static constexpr double holeRatio = 0.72;
    static constexpr double gap = 1.5;
    static constexpr double cornerRadius = 4;

    QList<qreal> values() const { return m_values; }
    void setValues(const QList<qreal>& values);
    QVariantList colors() const { return m_colors; }
    void setColors(const QVariantList& colors);

Q_SIGNALS:
    void valuesChanged();
    void colorsChanged();

protected:
    void draw(QPainter& painter, QSizeF area) const override;

private:
    QList<qreal> m_values;
    QVariantList m_colors;
};

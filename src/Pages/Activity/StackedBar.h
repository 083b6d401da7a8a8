#pragma once

#include "Kit/Paint/CachedPaintedItem.h"

#include <QColor>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// A capsule split into parts, left to right: each of `fractions` takes that share of the width in
// the colour of the same place in `colors`, `gap` points apart, and `restColor` fills what they
// leave. Shares are neither rounded nor given a minimum; what overflows the right end is cut off.
class StackedBar : public CachedPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList fractions READ fractions WRITE setFractions NOTIFY barChanged)
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY barChanged)
    Q_PROPERTY(QColor restColor READ restColor WRITE setRestColor NOTIFY barChanged)
    Q_PROPERTY(qreal gap READ gap WRITE setGap NOTIFY barChanged)
public:
    explicit StackedBar(QQuickItem* parent = nullptr) : CachedPaintedItem(parent) {}

    QVariantList fractions() const { return m_fractions; }
    void setFractions(const QVariantList& fractions);
    QVariantList colors() const { return m_colors; }
    void setColors(const QVariantList& colors);
    QColor restColor() const { return m_rest; }
    void setRestColor(const QColor& color);
    qreal gap() const { return m_gap; }
    void setGap(qreal gap);

    // The parts' left edges and widths for a bar `width` wide, the rest last.
    struct Part {
        qreal x = 0;
        qreal width = 0;
        bool operator==(const Part&) const = default;
    };
    static QList<Part> layout(const QList<qreal>& fractions, qreal width, qreal gap);

Q_SIGNALS:
    void barChanged();

protected:
    void draw(QPainter& painter, QSizeF area) const override;

private:
    QVariantList m_fractions;
    QVariantList m_colors;
    QColor m_rest;
    qreal m_gap = 2;
};

#pragma once

#include "Kit/Paint/CachedPaintedItem.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The overview's bar chart: one bar per value, in order, filled with the colour at its place in
// `colors`, corners rounded by 6, named below by its label; a value axis on the leading side
// with a grid line and a size label per tick.
class StorageBars : public CachedPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<qreal> values READ values WRITE setValues NOTIFY inputChanged)
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY inputChanged)
    Q_PROPERTY(QStringList labels READ labels WRITE setLabels NOTIFY inputChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY inputChanged)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY inputChanged)
    Q_PROPERTY(QColor labelColor READ labelColor WRITE setLabelColor NOTIFY inputChanged)
public:
    explicit StorageBars(QQuickItem* parent = nullptr) : CachedPaintedItem(parent) {}

    static constexpr double cornerRadius = 6;

    QList<qreal> values() const { return m_values; }
    void setValues(const QList<qreal>& values);
    QVariantList colors() const { return m_colors; }
    void setColors(const QVariantList& colors);
    QStringList labels() const { return m_labels; }
    void setLabels(const QStringList& labels);
    QString fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString& family);
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor& color);
    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor& color);

    // The area of the bars themselves, between the axis labels and the category labels.
    QRectF plotArea(QSizeF area) const;

Q_SIGNALS:
    void inputChanged();

protected:
    void draw(QPainter& painter, QSizeF area) const override;

private:
    QFont font(int pixelSize) const;
    double axisWidth() const;

    QList<qreal> m_values;
    QVariantList m_colors;
    QStringList m_labels;
    QString m_fontFamily;
    QColor m_gridColor = Qt::lightGray;
    QColor m_labelColor = Qt::gray;
};

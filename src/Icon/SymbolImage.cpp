#include "Icon/SymbolImage.h"

#include "Icon/SymbolCatalogue.h"

#include <QPainter>
#include <QQuickWindow>
#include <cmath>

SymbolImage::SymbolImage(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setImplicitSize(m_size, m_size);
}

void SymbolImage::setSymbol(const QString& symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    Q_EMIT symbolChanged();
    update();
}

void SymbolImage::setSize(qreal size)
{
    if (qFuzzyCompare(size, m_size))
        return;
    m_size = size;
    setImplicitSize(size, size);
    Q_EMIT sizeChanged();
    update();
}

void SymbolImage::setWeight(int weight)
{
    if (weight == m_weight)
        return;
    m_weight = weight;
    Q_EMIT weightChanged();
    update();
}

void SymbolImage::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void SymbolImage::paint(QPainter* painter)
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const qreal side = std::min({m_size, width(), height()});
    const int pixels = static_cast<int>(std::lround(side * ratio));
    QImage image = SymbolCatalogue::render(m_symbol, QSize(pixels, pixels), m_weight, m_color);
    if (image.isNull())
        return;
    image.setDevicePixelRatio(ratio);
    painter->drawImage(QPointF((width() - side) / 2, (height() - side) / 2), image);
}

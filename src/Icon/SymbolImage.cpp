#include "Icon/SymbolImage.h"

#include "Icon/SymbolCatalogue.h"
#include "Kit/AssignIfChanged.h"

#include <QPainter>
#include <QQuickWindow>
#include <cmath>

SymbolImage::SymbolImage(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setImplicitSize(m_size, m_size);
}

void SymbolImage::setSymbol(const QString& symbol)
{
    if (!assignIfChanged(m_symbol, symbol))
        return;
    Q_EMIT symbolChanged();
    update();
}

void SymbolImage::setSize(qreal size)
{
    if (!assignIfChanged(m_size, size))
        return;
    Q_EMIT sizeChanged();
    setImplicitSize(size, size);
    update();
}

void SymbolImage::setWeight(int weight)
{
    if (!assignIfChanged(m_weight, weight))
        return;
    Q_EMIT weightChanged();
    update();
}

void SymbolImage::setColor(const QColor& color)
{
    if (!assignIfChanged(m_color, color))
        return;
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

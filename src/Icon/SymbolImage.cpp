/*
 * Paints one catalogue symbol into a Qt Quick item. A setter that sees a real change emits its
 * signal and requests a repaint, and setEdge() also updates the implicit size. paint() resolves
 * the name through drawnSymbol() and has SymbolCatalogue render a new image.
 */
#include "Icon/SymbolImage.h"

#include "Icon/SymbolCatalogue.h"
#include "Icon/TkIconForms.h"
#include "Kit/AssignIfChanged.h"

#include <QPainter>
#include <QQuickWindow>
#include <cmath>

SymbolImage::SymbolImage(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setImplicitSize(m_edge, m_edge);
}

void SymbolImage::setSymbol(const QString& symbol)
{
    if (!assignIfChanged(m_symbol, symbol))
        return;
    Q_EMIT symbolChanged();
    update();
}

void SymbolImage::setEdge(qreal edge)
{
    if (!assignIfChanged(m_edge, edge))
        return;
    Q_EMIT edgeChanged();
    setImplicitSize(edge, edge);
    update();
}

void SymbolImage::setFilled(bool filled)
{
    if (!assignIfChanged(m_filled, filled))
        return;
    Q_EMIT filledChanged();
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
    const qreal side = std::min({m_edge, width(), height()});
    // Rendered in device pixels: a side of 16 at ratio 1.5 gives 24. The ratio set on the image
    // brings it back to 16 units when drawn. A side of 0 yields a null image and draws nothing.
    const int pixels = static_cast<int>(std::lround(side * ratio));
    QImage image = SymbolCatalogue::render(drawnSymbol(m_symbol, m_filled), QSize(pixels, pixels), m_weight, m_color);
    if (image.isNull())
        return;
    image.setDevicePixelRatio(ratio);
    painter->drawImage(QPointF((width() - side) / 2, (height() - side) / 2), image);
}

QString SymbolImage::drawnSymbol(const QString& symbol, bool filled)
{
    if (!filled)
        return symbol;
    // Names outside the icon set pass through unchanged, so `filled` has no effect on them.
    const std::optional<TkIcon> icon = enumFromRaw<TkIcon>(symbol);
    return icon ? filledSymbol(*icon) : symbol;
}

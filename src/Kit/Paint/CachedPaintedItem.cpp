/*
 * Keeps a subclass's drawing as an image that paint() copies to the screen. A new size or a
 * changed input drops the image through invalidate(), and the next paint() renders it again, as it
 * does when the window's pixel ratio differs from the image's.
 */
#include "Kit/Paint/CachedPaintedItem.h"

#include "Kit/Paint/Dither.h"

#include <QPainter>
#include <QQuickWindow>
#include <cmath>

CachedPaintedItem::CachedPaintedItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    connect(this, &QQuickItem::widthChanged, this, &CachedPaintedItem::invalidate);
    connect(this, &QQuickItem::heightChanged, this, &CachedPaintedItem::invalidate);
}

void CachedPaintedItem::invalidate()
{
    m_cache = QImage();
    update();
}

QImage CachedPaintedItem::render(QSizeF area, qreal ratio) const
{
    const QSize pixels(static_cast<int>(std::ceil(area.width() * ratio)), static_cast<int>(std::ceil(area.height() * ratio)));
    // At least 1 x 1, so an empty area still yields a valid, transparent image without calling
    // draw(). Sizes round up: 10.5 points at ratio 1.5 take 16 pixels.
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGBA64_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    if (!pixels.isEmpty()) {
        QPainter painter(&image);
        draw(painter, area);
    }
    return Dither::toArgb32(image);
}

void CachedPaintedItem::paint(QPainter* painter)
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    if (m_cache.isNull() || !qFuzzyCompare(m_cache.devicePixelRatio(), ratio))
        m_cache = render(size(), ratio);
    painter->drawImage(QPointF(0, 0), m_cache);
}

#pragma once

#include "Kit/Paint/CachedPaintedItem.h"

#include <QtQml/qqmlregistration.h>

// A soft white glow in the top-right corner of a tile and a large, faint, tilted symbol bleeding
// out of that corner. Draws only white, so it lightens any tile colour; the tile clips it.
class TileTexture : public CachedPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol NOTIFY symbolChanged)
    Q_PROPERTY(qreal intensity READ intensity WRITE setIntensity NOTIFY intensityChanged)
public:
    explicit TileTexture(QQuickItem* parent = nullptr) : CachedPaintedItem(parent) {}

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol);
    qreal intensity() const { return m_intensity; }
    void setIntensity(qreal intensity);

    // The same drawing into a frame of `area` at the painter's origin, for items that paint
    // many tiles themselves.
    static void paint(QPainter& painter, QSizeF area, const QString& symbol, qreal intensity);
    // The same with the symbol already drawn, opaque white, at any size: it is scaled to fit, so
    // one image serves a whole map of tiles.
    static void paint(QPainter& painter, QSizeF area, const QImage& glyph, qreal intensity);

Q_SIGNALS:
    void symbolChanged();
    void intensityChanged();

protected:
    void draw(QPainter& painter, QSizeF area) const override;

private:
    QString m_symbol;
    qreal m_intensity = 1.0;
};

#include "Kit/Paint/TileTexture.h"

#include "Icon/SymbolCatalogue.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

void TileTexture::setSymbol(const QString& symbol)
{
    setInput(m_symbol, symbol, &TileTexture::symbolChanged);
}

void TileTexture::setIntensity(qreal intensity)
{
    setInput(m_intensity, intensity, &TileTexture::intensityChanged);
}

void TileTexture::draw(QPainter& painter, QSizeF area) const
{
    const double w = area.width();
    const double h = area.height();
    const double s = std::max(w, h);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    QRadialGradient glow(QPointF(0.95 * w, 0.05 * h), 0.8 * s);
    QColor white(Qt::white);
    white.setAlphaF(static_cast<float>(0.1 * m_intensity));
    glow.setColorAt(0, white);
    white.setAlphaF(0);
    glow.setColorAt(1, white);
    painter.fillRect(QRectF(QPointF(0, 0), area), glow);

    // The glyph's box sits in the top-right corner, turned 12 degrees anticlockwise about its
    // centre and pushed right and up so that most of it lies beyond the corner.
    const double glyph = 0.9 * s;
    const qreal ratio = painter.device()->devicePixelRatioF();
    const int pixels = static_cast<int>(std::lround(glyph * ratio));
    QColor ink(Qt::white);
    ink.setAlphaF(static_cast<float>(std::clamp(0.08 * m_intensity, 0.0, 1.0)));
    QImage image = SymbolCatalogue::render(m_symbol, QSize(pixels, pixels), 600, ink);
    if (image.isNull())
        return;
    image.setDevicePixelRatio(ratio);
    painter.save();
    painter.translate(w - glyph / 2 + 0.35 * glyph, glyph / 2 - 0.3 * glyph);
    painter.rotate(-12);
    painter.drawImage(QPointF(-glyph / 2, -glyph / 2), image);
    painter.restore();
}

/*
 * Paints a white corner glow and then a faint tilted symbol over it. Both paint overloads share
 * the two helpers and differ in where the glyph comes from: one renders the symbol at the needed
 * pixel size with faint ink, the other scales a finished image and fades it by painter opacity.
 * The item's draw goes through the first.
 */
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

void TileTexture::draw(QPainter& painter, QSizeF area) const { paint(painter, area, m_symbol, m_intensity); }

namespace {

// The soft white glow from the top-right corner.
void paintGlow(QPainter& painter, QSizeF area, qreal intensity)
{
    const double w = area.width();
    const double h = area.height();
    // A 100 by 50 tile gets its glow centred at (95, 2.5) with radius 80, taken from the longer
    // side.
    QRadialGradient glow(QPointF(0.95 * w, 0.05 * h), 0.8 * std::max(w, h));
    QColor white(Qt::white);
    white.setAlphaF(static_cast<float>(0.1 * intensity));
    glow.setColorAt(0, white);
    white.setAlphaF(0);
    // The outer stop is white at zero alpha, so only the strength fades and not the hue.
    glow.setColorAt(1, white);
    painter.fillRect(QRectF(QPointF(0, 0), area), glow);
}

// The glyph's box sits in the top-right corner, turned 12 degrees anticlockwise about its centre
// and pushed right and up so that most of it lies beyond the corner.
void paintGlyph(QPainter& painter, QSizeF area, const QImage& image, double glyph)
{
    painter.save();
    // The origin moves to the glyph's centre, 0.15 of its size in from the right and 0.2 down. A
    // 100 by 50 tile has a glyph of 90 centred at (86.5, 18), and drawing the box around that
    // origin makes the rotation turn about its centre.
    painter.translate(area.width() - glyph / 2 + 0.35 * glyph, glyph / 2 - 0.3 * glyph);
    painter.rotate(-12);
    painter.drawImage(QRectF(-glyph / 2, -glyph / 2, glyph, glyph), image);
    painter.restore();
}

}  // namespace

void TileTexture::paint(QPainter& painter, QSizeF area, const QString& symbol, qreal intensity)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintGlow(painter, area, intensity);
    const double glyph = 0.9 * std::max(area.width(), area.height());
    const qreal ratio = painter.device()->devicePixelRatioF();
    // The symbol is rendered in device pixels to stay sharp: 90 points at ratio 2 need 180.
    const int pixels = static_cast<int>(std::lround(glyph * ratio));
    QColor ink(Qt::white);
    ink.setAlphaF(static_cast<float>(std::clamp(0.08 * intensity, 0.0, 1.0)));
    QImage image = SymbolCatalogue::render(symbol, QSize(pixels, pixels), 600, ink);
    // Without an image for the symbol, the tile keeps just its glow.
    if (image.isNull())
        return;
    image.setDevicePixelRatio(ratio);
    paintGlyph(painter, area, image, glyph);
}

void TileTexture::paint(QPainter& painter, QSizeF area, const QImage& glyph, qreal intensity)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintGlow(painter, area, intensity);
    if (glyph.isNull())
        return;
    painter.save();
    // The glyph is already opaque white, so its strength comes from opacity, multiplied into what
    // the painter had. This follows the glow, which must not be dimmed by it.
    painter.setOpacity(painter.opacity() * std::clamp(0.08 * intensity, 0.0, 1.0));
    paintGlyph(painter, area, glyph, 0.9 * std::max(area.width(), area.height()));
    painter.restore();
}

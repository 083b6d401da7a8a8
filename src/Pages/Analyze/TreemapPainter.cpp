/*
 * Paints treemap tiles, either all of them at rest into an image or one at a time onto a painter
 * the caller supplies. map() sets up the image and hands it to drawMap(), which sends each tile
 * through drawTile(); drawShadow() is a separate step. Geometry and label size come from the
 * static rules of AnalyzeTreemap, so painting and layout agree. The const methods still fill the
 * symbol cache, which is why one instance must stay on one thread.
 */
#include "Pages/Analyze/TreemapPainter.h"

#include "Icon/SymbolCatalogue.h"
#include "Kit/Paint/AlphaBlur.h"
#include "Kit/Paint/Dither.h"
#include "Kit/Paint/TileTexture.h"
#include "Pages/Analyze/AnalyzeTreemap.h"
#include "Theme/ThemeTokens.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

using Label = AnalyzeTreemap::Label;

constexpr double cornerRadius = 14;
constexpr double gap = 6;
// The texture's symbol has the same size for every tile, so resizing tiles adds no new cache
// entries for it.
constexpr int textureGlyphPixels = 512;

QColor white(double alpha)
{
    QColor colour(Qt::white);
    colour.setAlphaF(float(alpha));
    return colour;
}

// A font at a size in points of this program (one point is one logical pixel).
QFont fontAt(const QString& family, double points, const QPaintDevice* device)
{
    QFont font(family);
    font.setWeight(QFont::DemiBold);
    // Qt multiplies a point size by dpi / 72 to get pixels, and this cancels it: 13 at 96 dpi
    // becomes 9.75 pt, which is 13 pixels again.
    font.setPointSizeF(points * 72.0 / (device ? device->logicalDpiY() : 96));
    return font;
}

}  // namespace

QImage TreemapPainter::map(const QList<TreemapTile>& tiles, const QList<QRectF>& slots, QSizeF area, qreal ratio) const
{
    // Rounded up so that a partly covered last pixel is kept: 100.5 points at ratio 1.5 are
    // 150.75, so 151 pixels.
    const QSize pixels(int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio)));
    // Deep colour, then dithered: the tiles' faint sheens would show bands in 8 bits.
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGBA64_Premultiplied);
    // With the ratio set before painting starts, the painter works in points and the slots need no
    // scaling.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    if (!pixels.isEmpty()) {
        QPainter painter(&image);
        drawMap(painter, tiles, slots);
    }
    return Dither::toArgb32(image);
}

void TreemapPainter::drawMap(QPainter& painter, const QList<TreemapTile>& tiles, const QList<QRectF>& slots) const
{
    // A tile whose index is past the end of `slots` falls back to its own layout slot, so an empty
    // list draws the map at its final positions.
    for (qsizetype i = 0; i < tiles.size(); ++i)
        drawTile(painter, tiles[i], slots.value(i, tiles[i].slot), false, false);
}

QPainterPath TreemapPainter::shape(const QRectF& rect, double inset)
{
    const QRectF r = rect.adjusted(inset, inset, -inset, -inset);
    // The radius shrinks with the inset so that inner and outer curves stay parallel, and is held
    // to half of each side: a 20 by 40 tile gets 10 instead of 14.
    const double radius = std::max(0.0, std::min({cornerRadius - inset, r.width() / 2, r.height() / 2}));
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// The reference points into the hash and may dangle after the next insertion, so use or copy it
// before asking for another glyph. A null image is stored like any other and is not rendered
// again.
const QImage& TreemapPainter::glyph(const QString& name, int pixels) const
{
    const QString key = name + QLatin1Char('@') + QString::number(pixels);
    auto it = m_glyphs.find(key);
    if (it == m_glyphs.end())
        it = m_glyphs.insert(key, SymbolCatalogue::render(name, QSize(pixels, pixels), 600, Qt::white));
    return *it;
}

void TreemapPainter::drawSymbol(QPainter& painter, const QString& name, const QRectF& box) const
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The symbol is rendered at device pixels, 18 points at ratio 1.5 giving 27. This is a copy,
    // so setting its ratio below leaves the cached image as it was.
    QImage image = glyph(name, std::max(1, int(std::lround(box.height() * ratio))));
    if (image.isNull())
        return;
    image.setDevicePixelRatio(ratio);
    painter.drawImage(box.topLeft(), image);
}

void TreemapPainter::drawShadow(QPainter& painter, const TreemapTile& tile, QRectF slot, qreal ratio) const
{
    constexpr double blur = 14;
    const QRectF rect = AnalyzeTreemap::tileRect(slot);
    if (rect.isEmpty())
        return;
    // The image reaches one blur radius past the tile on each side, leaving room for the soft
    // edge; the outline is then moved into the image's own coordinates.
    const QRectF area = rect.adjusted(-blur, -blur, blur, blur);
    const QPainterPath outline = shape(rect.translated(-area.topLeft()));
    QImage shadow = AlphaBlur::blurredPath(outline, (area.size() * ratio).toSize(), ratio, blur);
    QPainter tint(&shadow);
    // SourceIn keeps the blurred shape's alpha and takes the colour from the fill, so the shadow
    // gets the tile's colour at half the shape's opacity.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    QColor colour = ThemeTokens::zestColor(tile.node.name);
    colour.setAlphaF(0.5f);
    tint.fillRect(QRectF(QPointF(0, 0), area.size()), colour);
    tint.end();
    painter.drawImage(area.topLeft() + QPointF(0, 4), shadow);
}

void TreemapPainter::drawTile(QPainter& painter, const TreemapTile& tile, QRectF slot, bool lit, bool selected) const
{
    const QRectF rect = AnalyzeTreemap::tileRect(slot);
    // A tile is 6 points smaller than its slot, so a slot of 6 points or less in either direction
    // draws nothing.
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const Label label = AnalyzeTreemap::labelFor(slot.size());
    const QString symbol = tile.node.isDirectory ? QStringLiteral("folder.fill") : QStringLiteral("doc.fill");
    const QPainterPath outline = shape(rect);

    // This outer save is undone on the last line and takes back the clip, pen and font, so tiles
    // drawn one after another don't affect each other.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(outline, ThemeTokens::zestColor(tile.node.name));
    QLinearGradient sheen(rect.topLeft(), rect.bottomRight());
    QColor shade(Qt::black);
    shade.setAlphaF(look.dark ? 0.28f : 0.10f);
    sheen.setColorAt(0, white(look.dark ? 0.14 : 0.28));
    sheen.setColorAt(1, shade);
    painter.fillPath(outline, sheen);
    // From here on the texture, border and texts stay inside the rounded shape as well as inside
    // any clip the caller had set.
    painter.setClipPath(outline, Qt::IntersectClip);

    painter.save();
    painter.translate(rect.topLeft());
    TileTexture::paint(painter, rect.size(), glyph(symbol, textureGlyphPixels), label == Label::full ? 1.0 : 0.5);
    painter.restore();

    if (lit)
        painter.fillPath(outline, white(0.08));
    // A stroke is centred on its path, so the path moves in by half the width; otherwise the clip
    // would cut off the outer half. A selected tile's 1.5 points need an inset of 0.75.
    const double border = selected ? 1.5 : 1;
    painter.strokePath(shape(rect, border / 2), QPen(white(selected ? 0.55 : 0.10), border));

    // The label: the symbol at the top-left, the texts at the bottom-left (or, when there is
    // little room, symbol and size in one line at the top-left).
    const double scale = AnalyzeTreemap::labelScale(slot.size());
    painter.setPen(Qt::white);
    if (label == Label::compact) {
        constexpr double inset = 8;
        const QFont font = fontAt(look.rounded, 11 * scale, painter.device());
        const QFontMetricsF metrics(font);
        // Symbol and text are each centred in the taller of the two: with text 15 points high, the
        // 11 point symbol moves down by 2.
        const double line = std::max(11.0, metrics.height());
        drawSymbol(painter, symbol, QRectF(rect.left() + inset, rect.top() + inset + (line - 11) / 2, 11, 11));
        painter.setFont(font);
        const double top = rect.top() + inset + (line - metrics.height()) / 2;
        // The text starts 25 points in from the left and keeps 8 free at the right, so an 80 point
        // tile leaves 47 for the size.
        const double left = rect.left() + inset + 11 + 6;
        painter.drawText(QPointF(left, top + metrics.ascent()), AnalyzeTreemap::fittedSize(tile.node.bytes, 0, metrics, rect.right() - inset - left));
    } else {
        const bool full = label == Label::full;
        const double inset = full ? 14 : 10;
        const double symbolSize = (full ? 18 : 14) * scale;
        drawSymbol(painter, symbol, QRectF(rect.left() + inset, rect.top() + inset, symbolSize, symbolSize));
        const double width = rect.width() - 2 * inset;
        QFont sizeFont = fontAt(look.rounded, (full ? 18 : 13) * scale, painter.device());
        // The spacing must be set before the metrics are made, or the size would be fitted to a
        // width it doesn't have when drawn.
        sizeFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
        const QFontMetricsF sizeMetrics(sizeFont);
        // The texts are stacked upwards from the bottom edge: first the size's baseline, then, on
        // full labels only, the name above it by the size's ascent and the gap.
        const double sizeBaseline = rect.bottom() - inset - sizeMetrics.descent();
        painter.setFont(sizeFont);
        painter.drawText(QPointF(rect.left() + inset, sizeBaseline), AnalyzeTreemap::fittedSize(tile.node.bytes, full ? 1 : 0, sizeMetrics, width));
        if (full) {
            const QFont nameFont = fontAt(look.font, 13 * scale, painter.device());
            const QFontMetricsF nameMetrics(nameFont);
            const double nameBaseline = sizeBaseline - sizeMetrics.ascent() - gap - nameMetrics.descent();
            painter.setFont(nameFont);
            painter.drawText(QPointF(rect.left() + inset, nameBaseline), nameMetrics.elidedText(tile.node.name, Qt::ElideMiddle, width));
        }
    }
    painter.restore();
}

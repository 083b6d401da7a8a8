/*
 * Renders the glyph once as a coverage mask and uses it twice: blurred and tinted for the shadow,
 * then sharp and filled with the gradient on top. mask() also reports the glyph's box, which sets
 * the ends of the gradient, so it has to run first. Sizes are held in points and multiplied by the
 * device pixel ratio where an image or a blur works in pixels.
 */
#include "Kit/Paint/GradientGlyph.h"

#include "Icon/SymbolCatalogue.h"
#include "Kit/Paint/AlphaBlur.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The mask's coverage painted in `brush`.
QImage tinted(QImage mask, const QBrush& brush, QSizeF area)
{
    QPainter painter(&mask);
    // SourceIn scales the brush by the alpha already in the image, so the mask's black vanishes
    // and only its coverage counts.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(QPointF(0, 0), area), brush);
    return mask;
}

}  // namespace

void GradientGlyph::setSymbol(const QString& symbol) { setInput(m_symbol, symbol, &GradientGlyph::glyphChanged); }
void GradientGlyph::setText(const QString& text) { setInput(m_text, text, &GradientGlyph::glyphChanged); }
void GradientGlyph::setFontFamily(const QString& family) { setInput(m_fontFamily, family, &GradientGlyph::glyphChanged); }
void GradientGlyph::setGlyphSize(qreal size) { setInput(m_glyphSize, std::max(0.0, size), &GradientGlyph::glyphChanged); }
void GradientGlyph::setWeight(int weight) { setInput(m_weight, weight, &GradientGlyph::glyphChanged); }
void GradientGlyph::setLetterSpacing(qreal spacing) { setInput(m_letterSpacing, spacing, &GradientGlyph::glyphChanged); }
void GradientGlyph::setColors(const QVariantList& colors) { setInput(m_colors, colors, &GradientGlyph::glyphChanged); }
void GradientGlyph::setShadowColor(const QColor& color) { setInput(m_shadowColor, color, &GradientGlyph::glyphChanged); }
void GradientGlyph::setShadowRadius(qreal radius) { setInput(m_shadowRadius, std::max(0.0, radius), &GradientGlyph::glyphChanged); }
void GradientGlyph::setShadowOffsetY(qreal offset) { setInput(m_shadowOffsetY, offset, &GradientGlyph::glyphChanged); }

QImage GradientGlyph::mask(QSize pixels, qreal ratio, QSizeF area, QRectF& box) const
{
    QImage mask(pixels, QImage::Format_ARGB32_Premultiplied);
    mask.setDevicePixelRatio(ratio);
    // A new QImage has undefined pixels, so it is cleared before the glyph is drawn.
    mask.fill(Qt::transparent);
    const QPointF centre(area.width() / 2, area.height() / 2);
    if (m_text.isEmpty()) {
        box = QRectF(centre.x() - m_glyphSize / 2, centre.y() - m_glyphSize / 2, m_glyphSize, m_glyphSize);
        // Rendered in device pixels and then tagged with the ratio, the symbol fills its box
        // exactly: 16 points at ratio 2 make a 32-pixel image.
        const int side = int(std::lround(m_glyphSize * ratio));
        QImage symbol = SymbolCatalogue::render(m_symbol, QSize(side, side), m_weight, Qt::black);
        if (symbol.isNull())
            return {};
        symbol.setDevicePixelRatio(ratio);
        QPainter(&mask).drawImage(box.topLeft(), symbol);
        return mask;
    }
    QFont font(m_fontFamily);
    // QFont accepts only pixel sizes above zero, hence the floor of 1 for a glyph size that rounds
    // to 0.
    font.setPixelSize(std::max(1, int(std::lround(m_glyphSize))));
    font.setWeight(QFont::Weight(m_weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, m_letterSpacing);
    // Centred on its line box, as a text view lays it out, not on the ink of its letters.
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(m_text);
    box = QRectF(centre.x() - width / 2, centre.y() - metrics.height() / 2, width, metrics.height());
    QPainterPath path;
    // addText() puts the baseline at the given point, so the ascent is added to the top of the
    // box.
    path.addText(QPointF(box.left(), box.top() + metrics.ascent()), font, m_text);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, Qt::black);
    return mask;
}

void GradientGlyph::draw(QPainter& painter, QSizeF area) const
{
    const QPaintDevice* device = painter.device();
    const qreal ratio = device->devicePixelRatioF();
    QRectF box;
    const QImage coverage = mask(QSize(device->width(), device->height()), ratio, area, box);
    // An empty colour list skips the shadow too, as does a symbol that gave no image.
    if (coverage.isNull() || m_colors.isEmpty())
        return;
    if (m_shadowColor.alpha() > 0) {
        // The blur gets its own copy, because the sharp coverage is still needed for the gradient.
        QImage shadow = coverage;
        AlphaBlur::blurMask(shadow, m_shadowRadius * ratio);
        painter.drawImage(QPointF(0, m_shadowOffsetY), tinted(shadow, m_shadowColor, area));
    }
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    // At least 1, so a single colour sits at stop 0 without a division by zero; three colours land
    // at 0, 0.5 and 1.
    const qsizetype last = std::max<qsizetype>(1, m_colors.size() - 1);
    for (qsizetype i = 0; i < m_colors.size(); ++i)
        gradient.setColorAt(qreal(i) / qreal(last), m_colors.at(i).value<QColor>());
    painter.drawImage(QPointF(0, 0), tinted(coverage, gradient, area));
}

/*
 * Turns a symbol name into SVG text or a tinted image. svg() checks the name, reads the resource
 * and rewrites its stroke width and colour as plain text; render() rasterises that result and
 * recolours it. Failures travel as empty bytes and end as a null image.
 */
#include "Icon/SymbolCatalogue.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <cmath>

namespace SymbolCatalogue {

QString resourcePath(const QString& name)
{
    return QStringLiteral(":/symbols/") + name + QStringLiteral(".svg");
}

bool contains(const QString& name)
{
    // A slash is refused so that a name cannot reach into another resource directory.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && QFile::exists(resourcePath(name));
}

double strokeWidth(int weight)
{
    // Thin ... Black; the symbols are designed at 2 for the regular weight.
    static constexpr std::array<double, 9> widths{1.0, 1.25, 1.5, 2.0, 2.25, 2.5, 2.75, 3.0, 3.25};
    // Weights between two hundreds are interpolated: 650 gives step 5.5, halfway between 2.5 and
    // 2.75, so 2.625. At 900 both indices are 8, the last entry.
    const double step = std::clamp((weight - 100) / 100.0, 0.0, 8.0);
    const auto low = static_cast<std::size_t>(std::floor(step));
    const std::size_t high = std::min<std::size_t>(low + 1, widths.size() - 1);
    return widths[low] + (widths[high] - widths[low]) * (step - static_cast<double>(low));
}

QByteArray svg(const QString& name, int weight)
{
    if (!contains(name))
        return {};
    QFile file(resourcePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    const QByteArray width = QByteArray::number(strokeWidth(weight), 'g', 4);
    // Matches this exact attribute text, so shapes without it look the same at every weight.
    bytes.replace(QByteArrayLiteral("stroke-width=\"2\""), "stroke-width=\"" + width + '"');
    // Drawn in black and then tinted, so any colour (with its opacity) comes out the same.
    bytes.replace(QByteArrayLiteral("currentColor"), QByteArrayLiteral("#000000"));
    return bytes;
}

QImage render(const QString& name, QSize pixels, int weight, const QColor& color)
{
    const QByteArray bytes = svg(name, weight);
    if (bytes.isEmpty() || pixels.isEmpty())
        return {};
    QSvgRenderer renderer(bytes);
    if (!renderer.isValid())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QSizeF box = renderer.viewBoxF().size();
    box.scale(QSizeF(pixels), Qt::KeepAspectRatio);
    renderer.render(&painter, QRectF(QPointF((pixels.width() - box.width()) / 2, (pixels.height() - box.height()) / 2), box));
    // SourceIn keeps the drawn coverage and replaces the colour: the fill's alpha is multiplied by
    // the alpha already there, so antialiased edges survive.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    return image;
}

}  // namespace SymbolCatalogue

/*
 * Derives marks in two ways: integer hashes of an index or a lattice position choose stars, grain
 * and glyphs, while stepped loops gather the lines of a pattern into one path. Star positions are
 * taken modulo the area's whole size, so a resize moves the stars as well as changing their
 * number. The pitch is a loop step and must be above zero.
 */
#include "Kit/Paint/PatternGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace PatternGeometry {

int starCount(QSizeF area)
{
    // An area of 800 × 600 gives 480,000 / 12,000 = 40 stars. Clamping before the cast keeps a
    // huge area within int.
    const double n = std::floor(area.width() * area.height() / 12000.0);
    return static_cast<int>(std::clamp(n, 30.0, 200.0));
}

Star star(int index, QSizeF area)
{
    // At least 1, because these are the divisors of the modulo below.
    const auto wi = static_cast<std::uint32_t>(std::max(std::floor(area.width()), 1.0));
    const auto hi = static_cast<std::uint32_t>(std::max(std::floor(area.height()), 1.0));
    const auto i = static_cast<std::uint32_t>(index);
    // Unsigned, so that overflow wraps in a defined way.
    const std::uint32_t a = i * 73856093u;
    const std::uint32_t b = i * 19349663u;
    const double t = ((a >> 8) & 255u) / 255.0;
    // Size and opacity share t, so the larger stars are also the stronger ones; opacity runs from
    // 0.15 to 0.5.
    const double radius = t > 0.85 ? 1.6 : t > 0.6 ? 1.1 : 0.7;
    return {QPointF(a % wi, (b ^ 0xDEADBEEFu) % hi), radius, 0.15 + 0.35 * t};
}

double noiseAlpha(int x, int y)
{
    const int v = ((x * 93) ^ (y * 159)) & 255;
    const double alpha = v / 255.0 * 0.09;
    // Roughly the lowest third of the hash values is dropped, so visible grain runs from just over
    // 0.03 to 0.09.
    return alpha > 0.03 ? alpha : 0.0;
}

Glyph asciiGlyph(int x, int y)
{
    static const std::array<QString, 8> glyphs{
        QStringLiteral("."), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral(":"),
        QStringLiteral("*"), QString(QChar(0x00B7)), QStringLiteral("/"), QStringLiteral("\\")};
    // Taken in 64 bits: 73856093 × 30 already passes the limit of int.
    const std::int64_t h = (std::int64_t{x} * 73856093) ^ (std::int64_t{y} * 19349663);
    const auto index = static_cast<std::size_t>((std::llabs(h) >> 4) % 8);
    return {glyphs[index], static_cast<double>(h & 255) / 255.0 * 0.2 + 0.1};
}

QPainterPath gridPath(QSizeF area, double pitch)
{
    QPainterPath path;
    const double w = area.width();
    const double h = area.height();
    for (double x = 0; x <= w; x += pitch) {
        path.moveTo(x, 0);
        path.lineTo(x, h);
    }
    for (double y = 0; y <= h; y += pitch) {
        path.moveTo(0, y);
        path.lineTo(w, y);
    }
    return path;
}

QPainterPath diagonalsPath(QSizeF area, double pitch, bool crossed)
{
    QPainterPath path;
    const double w = area.width();
    const double h = area.height();
    // Starting at -h covers the lower left corner: the first line ends at (0, h).
    for (double x = -h; x < w; x += pitch) {
        path.moveTo(x, 0);
        path.lineTo(x + h, h);
        if (crossed) {
            path.moveTo(x + h, 0);
            path.lineTo(x, h);
        }
    }
    return path;
}

QPainterPath wavesPath(QSizeF area)
{
    QPainterPath path;
    const double w = area.width();
    const double h = area.height();
    for (int i = 0; i < waveCount; ++i) {
        // Divided by the gaps, not the waves: at a height of 280 the 15 waves lie 20 apart, the
        // last on the bottom edge.
        const double y0 = h * i / (waveCount - 1);
        path.moveTo(0, y0);
        for (double x = 0; w >= 0 && x <= w; x += 3)
            path.lineTo(x, y0 + 6 * std::sin((x + 12 * i) / 40));
    }
    return path;
}

}  // namespace PatternGeometry

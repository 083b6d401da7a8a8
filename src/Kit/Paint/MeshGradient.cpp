/*
 * Turns nine colours into an image with one-dimensional splines: for each row, three splines down
 * the columns give three colours, and a fourth across them gives the pixels. Values stay
 * premultiplied doubles until pixel() rounds them to 8 bits.
 */
#include "Kit/Paint/MeshGradient.h"

#include <algorithm>
#include <cmath>

namespace {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;  // premultiplied
};

Rgba premultiplied(const QColor& c)
{
    const double a = c.alphaF();
    return {c.redF() * a, c.greenF() * a, c.blueF() * a, a};
}

Rgba mix(const std::array<Rgba, 4>& p, const std::array<double, 4>& w)
{
    Rgba out;
    for (std::size_t i = 0; i < 4; ++i) {
        out.r += p[i].r * w[i];
        out.g += p[i].g * w[i];
        out.b += p[i].b * w[i];
        out.a += p[i].a * w[i];
    }
    return out;
}

// Catmull-Rom through three values at 0, 0.5 and 1, ends repeated.
Rgba along(const std::array<Rgba, 3>& v, double t)
{
    const double s = std::clamp(t, 0.0, 1.0) * 2;
    // t = 0.75 gives s = 1.5, so segment 1 at f = 0.5. At t = 1, k is held at 1 and f becomes 1,
    // which lands on the last value.
    const int k = std::min(static_cast<int>(s), 1);
    const double f = s - k;
    const auto at = [&](int i) { return v[static_cast<std::size_t>(std::clamp(i, 0, 2))]; };
    const double f2 = f * f;
    const double f3 = f2 * f;
    // The weights add up to 1. At f = 0.5 they are -0.0625, 0.5625, 0.5625 and -0.0625; the
    // negative ones let the curve overshoot its inputs.
    return mix({at(k - 1), at(k), at(k + 1), at(k + 2)},
               {(-f3 + 2 * f2 - f) / 2, (3 * f3 - 5 * f2 + 2) / 2, (-3 * f3 + 4 * f2 + f) / 2, (f3 - f2) / 2});
}

QRgb pixel(Rgba c)
{
    const double a = std::clamp(c.a, 0.0, 1.0);
    // After an overshoot a channel could exceed alpha, which is invalid in a premultiplied pixel,
    // so alpha is its upper limit.
    const auto channel = [a](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, a) * 255)); };
    return qRgba(channel(c.r), channel(c.g), channel(c.b), static_cast<int>(std::lround(a * 255)));
}

}  // namespace

namespace MeshGradient {

QImage render(const Colors& colors, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (size.isEmpty())
        return image;
    std::array<Rgba, 9> p;
    std::transform(colors.begin(), colors.end(), p.begin(), premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        // Dividing by the height less one puts the last row exactly on the bottom colours; a
        // single row takes the top ones.
        const double v = size.height() > 1 ? static_cast<double>(y) / (size.height() - 1) : 0;
        const std::array<Rgba, 3> column{along({p[0], p[3], p[6]}, v), along({p[1], p[4], p[7]}, v),
                                         along({p[2], p[5], p[8]}, v)};
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double u = size.width() > 1 ? static_cast<double>(x) / (size.width() - 1) : 0;
            line[x] = pixel(along(column, u));
        }
    }
    return image;
}

}  // namespace MeshGradient

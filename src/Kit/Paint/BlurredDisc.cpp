/*
 * Paints a blurred disc without filtering pixels: draw() samples coverage() at even distances from
 * the centre and uses the results as alpha stops of a radial gradient.
 */
#include "Kit/Paint/BlurredDisc.h"

#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace BlurredDisc {

// Integrates the Gaussian ring by ring around the point: each ring of radius rho contributes the
// share of its circumference that lies inside the disc.
double coverage(double d, double radius, double sigma)
{
    if (sigma <= 0)
        return d <= radius ? 1.0 : 0.0;
    constexpr int steps = 256;
    // Beyond five sigma the Gaussian holds only about exp(-12.5), or 0.000004, of its weight.
    const double end = 5 * sigma;
    const double step = end / steps;
    double sum = 0;
    for (int k = 0; k < steps; ++k) {
        const double rho = (k + 0.5) * step;
        double inside;
        // Rings wholly inside or outside the disc are settled first. At d = 0 one of these two
        // cases holds, so the division by 2 * d * rho never meets a zero.
        if (rho + d <= radius)
            inside = 1;
        else if (rho >= d + radius || d >= rho + radius)
            inside = 0;
        else
            inside = std::acos(std::clamp((d * d + rho * rho - radius * radius) / (2 * d * rho), -1.0, 1.0)) /
                     std::numbers::pi;
        sum += inside * rho / (sigma * sigma) * std::exp(-rho * rho / (2 * sigma * sigma)) * step;
    }
    return std::clamp(sum, 0.0, 1.0);
}

void draw(QPainter& painter, QPointF centre, double radius, double blurRadius, const QColor& color)
{
    const double sigma = blurRadius / 2;
    // Three sigma past the edge the coverage is close to zero. Radius 10 with blurRadius 8 gives
    // sigma 4 and an outer radius of 22.
    const double outer = radius + 3 * sigma;
    if (outer <= 0)
        return;
    QRadialGradient gradient(centre, outer);
    constexpr int stops = 24;
    for (int i = 0; i <= stops; ++i) {
        const double t = static_cast<double>(i) / stops;
        QColor c = color;
        c.setAlphaF(static_cast<float>(color.alphaF() * coverage(t * outer, radius, sigma)));
        gradient.setColorAt(t, c);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, outer, outer);
}

}  // namespace BlurredDisc

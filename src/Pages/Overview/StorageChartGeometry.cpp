/*
 * Does the arithmetic for the two storage charts, apart from any painting. For the ring, donut
 * turns values into angles and sectorPath turns one such angle pair into an outline; for the bars,
 * valueAxis picks a rounded scale and barHeight maps values onto its top. Angles are in degrees,
 * clockwise from twelve o'clock, and are converted only where QPainterPath needs its own
 * convention.
 */
#include "Pages/Overview/StorageChartGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace StorageChartGeometry {

namespace {

// Negative, NaN and infinite values count as 0, so one bad figure cannot spoil a sum or a scale.
double counted(double value) { return std::isfinite(value) && value > 0 ? value : 0; }

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

// QPainterPath counts anticlockwise from three o'clock.
double painterAngle(double clockwise) { return 90 - clockwise; }

QPointF onCircle(QPointF centre, double radius, double clockwise)
{
    const double a = radians(clockwise);
    // y grows downwards, hence the minus: 0 degrees is straight above the centre, 90 to its right.
    return {centre.x() + radius * std::sin(a), centre.y() - radius * std::cos(a)};
}

QRectF circle(QPointF centre, double radius) { return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius}; }

// The angle at `radius` of a point `distance` clear of a straight edge through the centre.
double clearance(double distance, double radius) { return radius > distance ? std::asin(distance / radius) * 180 / std::numbers::pi : 90; }

}  // namespace

QList<Sector> donut(const QList<double>& values)
{
    double sum = 0;
    for (double value : values)
        sum += counted(value);
    QList<Sector> sectors;
    double start = 0;
    for (double value : values) {
        // Values 3 and 1 give spans of 270 and 90. The cap stops rounding from carrying the last
        // sector past 360, and zero values keep an empty sector so that indices match the input.
        const double span = sum > 0 ? std::min(360.0 * counted(value) / sum, 360.0 - start) : 0;
        sectors.append({start, span});
        start += span;
    }
    return sectors;
}

QPainterPath sectorPath(QPointF centre, double outer, double inner, const Sector& sector, double gap, double cornerRadius)
{
    // At most half the ring's thickness, so the two inset radii below cannot cross.
    const double corner = std::clamp(cornerRadius, 0.0, std::max(0.0, (outer - inner) / 2));
    const double rOut = outer - corner;
    const double rIn = inner + corner;
    QPainterPath path;
    if (!(sector.span > 0) || rOut <= 0)
        return path;
    // A full ring has no neighbour and so no gap; under the path's default odd-even fill the inner
    // circle becomes the hole.
    if (sector.span >= 360) {
        path.addEllipse(circle(centre, rOut));
        if (rIn > 0)
            path.addEllipse(circle(centre, rIn));
        return path;
    }
    // Edges are moved by a distance, not an angle, which keeps the gap equally wide along its
    // length. With offset 5, a radius of 46 loses about 6.2 degrees at each end and one of 34
    // about 8.5.
    const double offset = gap / 2 + corner;
    const double outStart = sector.start + clearance(offset, rOut);
    const double outEnd = sector.start + sector.span - clearance(offset, rOut);
    if (outEnd <= outStart)
        return path;
    const double inStart = sector.start + clearance(offset, rIn);
    const double inEnd = sector.start + sector.span - clearance(offset, rIn);
    path.moveTo(onCircle(centre, rOut, outStart));
    path.arcTo(circle(centre, rOut), painterAngle(outStart), -(outEnd - outStart));
    if (rIn > 0 && inEnd > inStart) {
        path.lineTo(onCircle(centre, rIn, inEnd));
        // Positive sweeps run anticlockwise, so the inner arc returns towards the start edge.
        path.arcTo(circle(centre, rIn), painterAngle(inEnd), inEnd - inStart);
    } else {
        // Too near the middle for an inner arc: the straight edges meet at a point.
        const double half = radians(sector.span / 2);
        // Both shifted edges meet on the bisector: a 60 degree sector with offset 3 has its point
        // 6 from the centre.
        path.lineTo(onCircle(centre, std::sin(half) > 0 ? offset / std::sin(half) : 0, sector.start + sector.span / 2));
    }
    path.closeSubpath();
    return path;
}

Axis valueAxis(double largest, int maxSteps)
{
    const double top = counted(largest);
    const int steps = std::max(maxSteps, 1);
    // The top of 1 gives barHeight something to divide by when there is no data.
    if (top <= 0)
        return {1, {0, 1}};
    const double rough = top / steps;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    // Used when the rough step is above 5 times the power: 730 becomes 1000.
    double step = 10 * power;
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough) {
            step = factor * power;
            break;
        }
    Axis axis;
    // For a largest value of 730 and 5 steps, the rough step 146 becomes 200, the top 800, and the
    // ticks 0, 200, 400, 600 and 800.
    axis.top = std::ceil(top / step) * step;
    for (int i = 0; i * step <= axis.top * (1 + 1e-9); ++i)
        axis.ticks.append(i * step);
    return axis;
}

double barHeight(double value, double top, double plotHeight)
{
    if (!(top > 0) || !(plotHeight > 0))
        return 0;
    // A value of 200 under a top of 800 fills 75 of 300 pixels; anything above the top stops at
    // the full height.
    return std::min(counted(value) / top, 1.0) * plotHeight;
}

}  // namespace StorageChartGeometry

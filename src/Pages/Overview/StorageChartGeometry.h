#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>

// The shapes of the overview's two storage charts, worked out from the figures alone. Angles are
// in degrees, clockwise from twelve o'clock.
namespace StorageChartGeometry {

struct Sector {
    double start = 0;
    double span = 0;
    bool operator==(const Sector&) const = default;
};

// One sector per value, in order, each taking its share of the full turn. A value of 0 or less
// (or not a number) gets no angle; when no value is above 0 every sector is empty. However large
// the figures, the sectors together never pass the full turn.
QList<Sector> donut(const QList<double>& values);

// A sector of the ring between `inner` and `outer` around `centre`, drawn `gap` points clear of
// each neighbour along its straight edges, corners rounded by `cornerRadius`: the path is the
// shape to fill, already shrunk by the radius, to be filled and stroked with a round pen twice
// the radius wide. A sector that is the whole turn is a plain ring with no gap; one too narrow
// for its gap gives an empty path.
QPainterPath sectorPath(QPointF centre, double outer, double inner, const Sector& sector, double gap, double cornerRadius);

// The value axis of the bar chart: evenly spaced ticks from 0 to `top`, at most `maxTicks`
// steps, each step 1, 2 or 5 times a power of ten, `top` reaching at least the largest value.
struct Axis {
    double top = 1;
    QList<double> ticks;
    bool operator==(const Axis&) const = default;
};
Axis valueAxis(double largest, int maxSteps = 4);

// The height in points of a bar of `value` in a plot `plotHeight` high whose axis ends at `top`:
// 0 for nothing, never taller than the plot.
double barHeight(double value, double top, double plotHeight);

}  // namespace StorageChartGeometry

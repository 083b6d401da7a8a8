#include "Pages/Analyze/Treemap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace Treemap {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

struct Pair {
    qsizetype index;
    double area;
};

// A row's areas summed left to right, with its largest and smallest, kept as the row grows so
// that each step costs the same however long the row is.
struct RowStats {
    qsizetype count = 0;
    double sum = 0;
    double max = 0;
    double min = 0;

    void add(double area)
    {
        max = count ? std::max(max, area) : area;
        min = count ? std::min(min, area) : area;
        sum += area;
        ++count;
    }
};

// The row's worst aspect ratio along a side; infinite for an empty or degenerate row.
double worst(const RowStats& row, double side)
{
    if (row.count == 0 || !(side > 0) || !(row.sum > 0))
        return infinity;
    const double min = row.min == 0 ? 1 : row.min;
    const double s2 = side * side;
    const double r1 = (s2 * row.max) / (row.sum * row.sum);
    const double r2 = (row.sum * row.sum) / (s2 * min);
    return r1 <= r2 ? r2 : r1;
}

using Emit = QList<std::pair<qsizetype, QRectF>>;

// Lays the row [begin, end) along the left edge of a wide rectangle or the top edge of a tall one
// and gives back what is left over. A row without area, or a rectangle whose dividing side is not
// above 0, places nothing: its items get no slot rather than an infinite one.
QRectF layoutRow(const std::vector<Pair>& pairs, qsizetype begin, qsizetype end, const QRectF& r, Emit& out)
{
    double sum = 0;
    for (qsizetype i = begin; i < end; ++i)
        sum += pairs[i].area;
    if (begin == end || !(sum > 0))
        return r;
    const double x0 = r.x(), y0 = r.y(), w = r.width(), h = r.height();
    // Wider than tall: a column at the left edge, divided down its height; otherwise a strip at
    // the top edge, divided along its width.
    const bool column = w > h;
    const double along = column ? h : w;
    if (!(along > 0))
        return r;
    const double thickness = sum / along;
    double at = column ? y0 : x0;
    for (qsizetype i = begin; i < end; ++i) {
        const double piece = (pairs[i].area / sum) * along;
        out.append({pairs[i].index, column ? QRectF(x0, at, thickness, piece) : QRectF(at, y0, piece, thickness)});
        at += piece;
    }
    return column ? QRectF(x0 + thickness, y0, w - thickness, h) : QRectF(x0, y0 + thickness, w, h - thickness);
}

// Rows grow while adding the next area does not make the worst ratio worse (a tie joins); a loop,
// so the depth stays the same for any number of items.
void squarify(const std::vector<Pair>& pairs, QRectF rect, Emit& out)
{
    const auto n = qsizetype(pairs.size());
    qsizetype rowStart = 0;
    qsizetype next = 0;
    RowStats open;
    for (;;) {
        rect = rect.normalized();
        const double side = rect.height() < rect.width() ? rect.height() : rect.width();
        if (next == n) {
            layoutRow(pairs, rowStart, next, rect, out);
            return;
        }
        RowStats candidate = open;
        candidate.add(pairs[next].area);
        if (open.count == 0 || worst(candidate, side) <= worst(open, side)) {
            open = candidate;
            ++next;
            continue;
        }
        rect = layoutRow(pairs, rowStart, next, rect, out);
        rowStart = next;
        open = {};
    }
}

}  // namespace

QList<std::pair<qsizetype, QRectF>> layoutValues(const QList<double>& input, const QRectF& rect)
{
    // Anything but a finite, non-negative value weighs nothing, so the sort below stays a strict
    // order and no area turns infinite.
    std::vector<double> values(input.begin(), input.end());
    for (double& value : values)
        if (!std::isfinite(value) || value < 0)
            value = 0;
    std::vector<qsizetype> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return values[a] > values[b]; });

    double sum = 0;
    for (qsizetype index : order)
        sum += values[index];
    // Finite values whose total overflows: only their ratios matter, so scale them down first.
    if (std::isinf(sum)) {
        const double largest = values[order.front()];
        sum = 0;
        for (qsizetype index : order)
            sum += (values[index] /= largest);
    }
    const QRectF area = rect.normalized();
    if (!(sum > 0) || !(area.width() > 0) || !(area.height() > 0))
        return {};

    const double total = area.width() * area.height();
    std::vector<Pair> pairs;
    pairs.reserve(order.size());
    for (qsizetype index : order)
        pairs.push_back({index, total * (values[index] / sum)});  // the share first: value × area may overflow
    Emit out;
    out.reserve(qsizetype(pairs.size()));
    squarify(pairs, area, out);
    return out;
}

}  // namespace Treemap

#pragma once

#include <QList>
#include <QRectF>
#include <utility>

// The squarified treemap: weighted items become rectangles that tile a given rectangle, each with
// an area proportional to its value, grouped in rows that keep them close to squares. Pure: no
// state, safe on any thread.
namespace Treemap {

// One laid-out item, in the coordinate space of the rectangle given to layout().
template <typename T>
struct Slot {
    T item;
    QRectF rect;
};

// Where each value goes, by its index in the input, in the order laid out (largest value first,
// equal values in input order). A value that is not finite or is negative counts as 0; an empty
// list, a total of 0 and a rectangle without area give nothing. No coordinate is rounded.
QList<std::pair<qsizetype, QRectF>> layoutValues(const QList<double>& values, const QRectF& rect);

// The same for items, with `value` read once per item.
template <typename T, typename Value>
QList<Slot<T>> layout(const QList<T>& items, Value value, const QRectF& rect)
{
    QList<double> values;
    values.reserve(items.size());
    for (const T& item : items)
        values.append(double(value(item)));
    QList<Slot<T>> laidOut;
    const auto placed = layoutValues(values, rect);
    laidOut.reserve(placed.size());
    for (const auto& [index, at] : placed)
        laidOut.append(Slot<T>{items[index], at});
    return laidOut;
}

}  // namespace Treemap

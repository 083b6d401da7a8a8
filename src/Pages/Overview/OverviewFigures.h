#pragma once

#include "Models/StorageSummary.h"

#include <QList>
#include <QString>

// The figures the overview derives from the startup disk's summary, afresh on every change.
namespace OverviewFigures {

// Used bytes over used and available (the total less the reserved blocks, taken as at least 1
// byte), in percent, as df computes it; above 100 when the used figure exceeds that, as measured.
double usedPercent(const StorageSummary& storage);
// The percentage rounded half away from zero, as the UI language writes it: "71%", "71 %".
QString percentText(double percent);
// What the total leaves beside the used and the reserved bytes, never below 0.
qint64 freeBytes(const StorageSummary& storage);

// One part of the disk in the charts. `slot` is the chart colour (0 to 3), or -1 for free space,
// drawn as a hairline.
struct Part {
    QString id;  // the English name: the row's key, looked up in the catalogue where it is shown
    qint64 bytes = 0;
    int slot = 0;
    bool operator==(const Part&) const = default;
};
// The donut's sectors: the four categories, then the free space.
QList<Part> slices(const StorageSummary& storage);
// The bar chart's bars: the four categories.
QList<Part> bars(const StorageSummary& storage);

}  // namespace OverviewFigures

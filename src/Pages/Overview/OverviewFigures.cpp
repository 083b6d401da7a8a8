#include "Pages/Overview/OverviewFigures.h"

#include "Models/L10n.h"

#include <algorithm>
#include <cmath>

namespace OverviewFigures {

double usedPercent(const StorageSummary& storage)
{
    return double(storage.usedBytes) / double(std::max<qint64>(userCapacity(storage), 1)) * 100;
}

QString percentText(double percent)
{
    // Rounded as a double: a percentage past the 64-bit range still prints its digits.
    return L10n::format("%lld%%", QString::number(std::round(percent), 'f', 0));
}

qint64 freeBytes(const StorageSummary& storage)
{
    // A used figure below 0 or past the total cannot free more than the disk holds.
    const qint64 capacity = userCapacity(storage);
    return capacity - std::clamp<qint64>(storage.usedBytes, 0, capacity);
}

QList<Part> bars(const StorageSummary& storage)
{
    return {
        {QStringLiteral("Apps"), storage.appsBytes, 0},
        {QStringLiteral("Media"), storage.mediaBytes, 1},
        {QStringLiteral("Documents"), storage.documentsBytes, 2},
        {QStringLiteral("System"), storage.systemBytes, 3},
    };
}

QList<Part> slices(const StorageSummary& storage)
{
    return bars(storage) << Part{QStringLiteral("Free"), freeBytes(storage), -1};
}

}  // namespace OverviewFigures

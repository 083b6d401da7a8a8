/*
 * Turns the used share of the startup disk into a verdict with a translated message, and supplies
 * the label for each level.
 */
#include "Services/DunlinService.h"

#include "Models/L10n.h"

#include <algorithm>

namespace DunlinService {

QString MacHealth::label(Level level)
{
    switch (level) {
    case Level::good:
        return L10n::tr("Good");
    case Level::attention:
        return L10n::tr("Attention");
    case Level::critical:
        return L10n::tr("Critical");
    }
    return {};
}

MacHealth macHealth(const StorageSummary& summary)
{
    // The floor of 1 avoids dividing by zero.
    const double used = double(summary.usedBytes) / double(std::max<qint64>(userCapacity(summary), 1));
    // Both bounds are exclusive: exactly 0.95 is still attention.
    if (used > 0.95)
        return {MacHealth::Level::critical, L10n::tr("Startup disk is nearly full.")};
    if (used > 0.8)
        return {MacHealth::Level::attention, L10n::tr("Free space is getting low.")};
    return {MacHealth::Level::good, L10n::tr("Your computer has plenty of room.")};
}

}  // namespace DunlinService

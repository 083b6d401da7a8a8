/*
 * Turns a disk summary into bar fractions, free bytes and a health word, then into segment widths
 * for a given track. The fractions stay unclamped in the card; segments() clamps them only when it
 * lays out the bar.
 */
#include "MenuBar/StorageCard.h"

#include "Models/L10n.h"

#include <algorithm>

namespace {

constexpr double kUsedStub = 6;
constexpr double kCleanableStub = 4;

// A total of zero or less gives 0 instead of dividing by it.
double fraction(qint64 part, qint64 total) { return total < 1 ? 0 : double(part) / double(total); }

}  // namespace

StorageCard StorageCard::from(const StorageSummary& storage)
{
    StorageCard card;
    card.usedFraction = fraction(storage.usedBytes, userCapacity(storage));
    card.cleanableFraction = fraction(storage.cleanableBytes, userCapacity(storage));
    card.freeBytes = std::max<qint64>(userCapacity(storage) - storage.usedBytes, 0);
    card.health = healthFor(card.usedFraction);
    return card;
}

StorageCard::Health StorageCard::healthFor(double usedFraction)
{
    if (usedFraction < 0.8)
        return Health::good;
    return usedFraction < 0.92 ? Health::fair : Health::low;
}

QString StorageCard::label(Health health)
{
    switch (health) {
    case Health::good: return L10n::tr("Good");
    case Health::fair: return L10n::tr("Fair");
    case Health::low: return L10n::tr("Low");
    }
    return {};
}

StorageCard::Segments StorageCard::segments(double width) const
{
    const double w = std::max(width, 0.0);
    const double used = std::clamp(usedFraction, 0.0, 1.0);
    const double cleanable = std::clamp(cleanableFraction, 0.0, 1.0);
    Segments s;
    // The outer min wins on a track narrower than the stub: at width 4 the used part is 4, not 6.
    s.usedWidth = std::min(std::max(w * used, kUsedStub), w);
    if (cleanableFraction > 0) {
        s.cleanableWidth = std::min(std::max(w * cleanable, kCleanableStub), w);
        // With width 200, used 0.5 and cleanable 0.1 this gives x 80 and width 20, so both
        // segments end at 100.
        s.cleanableX = std::clamp(w * (used - cleanable), 0.0, w - s.cleanableWidth);
    }
    return s;
}

#pragma once

#include "Models/EnumCoding.h"
#include "Models/StorageSummary.h"

#include <QString>

// The panel's figures of the startup disk: the fractions the bar draws, the free space and the
// health word with its colour.
struct StorageCard {
    enum class Health { good, fair, low };

    double usedFraction = 0;       // used / total; 0 while the disk is not measured; not clamped
    double cleanableFraction = 0;  // cleanable / total, likewise
    qint64 freeBytes = 0;          // total − used, never below 0
    Health health = Health::good;

    static StorageCard from(const StorageSummary& storage);
    // "Good" below 80 % used, "Fair" below 92 %, "Low" from there on.
    static Health healthFor(double usedFraction);
    static QString label(Health health);

    // Where the bar's segments go in a track `width` wide. Neither segment ever reaches past
    // the track, whatever the figures say.
    struct Segments {
        double usedWidth = 0;       // at least a 6-point stub
        double cleanableX = 0;      // the cleanable part ends where the used part does
        double cleanableWidth = 0;  // 0: not drawn; otherwise at least 4 points
        bool operator==(const Segments&) const = default;
    };
    Segments segments(double width) const;
};

template <>
struct EnumNames<StorageCard::Health> {
    using H = StorageCard::Health;
    static constexpr std::array<std::pair<H, const char*>, 3> table{{{H::good, "good"}, {H::fair, "fair"}, {H::low, "low"}}};
};

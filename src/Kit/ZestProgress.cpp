/*
 * Reads an optional progress from a QML value, treating null and anything that does not convert to
 * a number as absent, and limits it for drawing.
 */
#include "Kit/ZestProgress.h"

#include <algorithm>
#include <cmath>

std::optional<double> ZestProgress::fromVariant(const QVariant& progress)
{
    if (!progress.isValid() || progress.isNull())
        return std::nullopt;
    bool ok = false;
    const double value = progress.toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

double ZestProgress::fill(std::optional<double> progress)
{
    // NaN needs its own test because clamp would pass it through.
    if (!progress || std::isnan(*progress))
        return 0;
    return std::clamp(*progress, 0.0, 1.0);
}

#pragma once

#include <QDateTime>
#include <QString>

// Texts of the debug ribbons, for developers: not localised, plain digits.
namespace DebugFormatters {

// How long ago `date` was: "just now", "42s", "12m", "2h 5m", "3h". A date in the future is
// "just now".
QString age(const QDateTime& date, const QDateTime& now);

}  // namespace DebugFormatters

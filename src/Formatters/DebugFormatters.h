#pragma once

#include <QDateTime>
#include <QString>

// Texts of the debug diagnostics; plain, never localised.
namespace DebugFormatters {

// How long ago `date` was, against `now`: "just now" under 5 s (and for a date to come), then
// "42s", "12m", "2h 5m" or "3h"; hours are not folded into days.
QString age(const QDateTime& date, const QDateTime& now = QDateTime::currentDateTimeUtc());

}  // namespace DebugFormatters

#pragma once

#include <QDateTime>
#include <QString>

// Texts of the debug ribbon, never localised.
namespace DebugFormatters {

// How long ago `date` was, shortly: "just now" under 5 s, then "42s", "12m", "2h 5m" or "3h".
QString age(const QDateTime& date, const QDateTime& now = QDateTime::currentDateTime());

}  // namespace DebugFormatters

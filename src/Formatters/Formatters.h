#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>

// The short texts for numbers and dates shown throughout the program. Sizes are locale-free;
// counts and dates follow the user's locale (QLocale()) and local time, not the UI language.
// Safe on any thread.
namespace Formatters {

// Decimal units (1 KB = 1,000 bytes): "0 B", "999 B", "1.5 KB", "1000.0 GB"; `digits` fraction
// digits from KB up (0 to 20; others are taken as the nearer bound), always with "." as decimal
// point.
QString bytes(qint64 count, int digits = 1);

// The locale's digits, grouped by three with "," in every locale: "1,234,567", "1,234".
QString grouped(qint64 value);

// Year, abbreviated month and two-digit day in the locale's order: "Mar 04, 2025".
QString date(const QDateTime& date);

// "+1.2 MB" for an activity entry that freed at least a byte; empty for none, 0 or a restore.
QString freed(const std::optional<qint64>& bytesFreed);

// The time of day for a date of `now`'s day ("9:05 AM"), else the abbreviated month and the day
// ("Mar 4"): the time label of an activity entry.
QString timeOrDay(const QDateTime& date, const QDateTime& now = QDateTime::currentDateTime());

// "last scan today at 9:05 AM", or "last scan Mar 4" for any other day. `now` decides "today".
QString lastScan(const QDateTime& date, const QDateTime& now = QDateTime::currentDateTime());

}  // namespace Formatters

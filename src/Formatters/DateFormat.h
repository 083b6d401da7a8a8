#pragma once

#include <QLocale>
#include <QString>

// Qt date and time formats with only some fields, in the order and punctuation the locale gives
// its full date and short time (Qt has no format skeletons).
namespace DateFormat {

// Year, abbreviated month and two-digit day: "MMM dd, yyyy" in English, "dd. MMM yyyy" in German.
QString yearMonthDay(const QLocale& locale);
// Abbreviated month and day, no year: "MMM d", "d. MMM".
QString monthDay(const QLocale& locale);
// Hour and minute of the locale's short time, with its AM/PM marker where it has one.
QString hourMinute(const QLocale& locale);

}  // namespace DateFormat

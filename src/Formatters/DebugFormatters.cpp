/*
 * Words the time between two dates as a short age, from seconds up to hours; there is no larger
 * unit.
 */
#include "Formatters/DebugFormatters.h"

namespace DebugFormatters {

QString age(const QDateTime& date, const QDateTime& now)
{
    const qint64 seconds = date.msecsTo(now) / 1000;  // whole seconds, towards zero
    // A date after `now` gives a negative count and so lands here too.
    if (seconds < 5)
        return QStringLiteral("just now");
    if (seconds < 60)
        return QString::number(seconds) + QLatin1Char('s');
    if (seconds < 3600)
        return QString::number(seconds / 60) + QLatin1Char('m');
    // 7500 seconds are 125 minutes, which leaves 5 past the hour: "2h 5m". 7200 give plain "2h".
    const qint64 minutes = seconds / 60 % 60;
    const QString hours = QString::number(seconds / 3600) + QLatin1Char('h');
    return minutes == 0 ? hours : hours + QLatin1Char(' ') + QString::number(minutes) + QLatin1Char('m');
}

}  // namespace DebugFormatters

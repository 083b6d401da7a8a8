#include "Formatters/DebugFormatters.h"

namespace DebugFormatters {

QString age(const QDateTime& date, const QDateTime& now)
{
    const qint64 s = date.secsTo(now);
    if (s < 5)
        return QStringLiteral("just now");
    if (s < 60)
        return QStringLiteral("%1s").arg(s);
    if (s < 3600)
        return QStringLiteral("%1m").arg(s / 60);
    const qint64 minutes = (s / 60) % 60;
    return minutes != 0 ? QStringLiteral("%1h %2m").arg(s / 3600).arg(minutes) : QStringLiteral("%1h").arg(s / 3600);
}

}  // namespace DebugFormatters

#include "Formatters/DebugFormatters.h"

namespace DebugFormatters {

QString age(const QDateTime& date, const QDateTime& now)
{
    // Whole seconds, cut toward zero.
    const qint64 s = date.msecsTo(now) / 1000;
    if (s < 5)
        return QStringLiteral("just now");
    if (s < 60)
        return QStringLiteral("%1s").arg(s);
    if (s < 3600)
        return QStringLiteral("%1m").arg(s / 60);
    const qint64 h = s / 3600;
    const qint64 m = (s / 60) % 60;
    return m != 0 ? QStringLiteral("%1h %2m").arg(h).arg(m) : QStringLiteral("%1h").arg(h);
}

}  // namespace DebugFormatters

/*
 * Derives what the activity page shows from storage summaries, event history and mounted volumes:
 * percentages, byte counts, translated labels and tone names. The functions keep no state and
 * clamp odd input to displayable values. History is first reduced to totals, which then feed the
 * stat tiles. Labels are translated at the time of the call, so results have to be rebuilt after a
 * language change.
 */
#include "Pages/Activity/ActivityFigures.h"

#include "Formatters/Formatters.h"
#include "Models/JunkItem.h"
#include "Models/L10n.h"

#include <algorithm>
#include <cmath>

namespace ActivityFigures {

double usedPercent(const StorageSummary& summary)
{
    // The floor of 1 avoids dividing by zero. With a total of 100, 5 reserved and 38 used, this is
    // 38 / 95, or 40 percent. The result is not capped here and can pass 100.
    return double(summary.usedBytes) / double(std::max<qint64>(userCapacity(summary), 1)) * 100;
}

double ringFraction(double usedPercent)
{
    // Written as a negated comparison so that NaN, which fails every comparison, also gives 0.
    if (!(usedPercent >= 0))
        return 0;
    return usedPercent >= 100 ? 1 : usedPercent / 100;
}

qint64 freeBytes(const StorageSummary& summary)
{
    qint64 free = 0;
    // The capacity is at least 0, so only a negative used count can overflow, and that gives the
    // largest value. Use beyond the capacity, such as 100 of 95, ends as 0 below.
    if (__builtin_sub_overflow(userCapacity(summary), summary.usedBytes, &free))
        return summary.usedBytes < 0 ? std::numeric_limits<qint64>::max() : 0;
    return std::max<qint64>(free, 0);
}

QString levelTone(DunlinService::MacHealth::Level level)
{
    switch (level) {
    case DunlinService::MacHealth::Level::critical: return QStringLiteral("rose");
    case DunlinService::MacHealth::Level::attention: return QStringLiteral("amber");
    case DunlinService::MacHealth::Level::good: break;
    }
    return QStringLiteral("green");
}

qint64 wholePercent(double percent)
{
    // NaN and infinity have no whole value. Finite halves round away from zero, so 42.5 becomes
    // 43.
    if (!std::isfinite(percent))
        return 0;
    // Far beyond any real ratio; keeps the conversion defined.
    return std::llround(std::clamp(percent, -1e15, 1e15));
}

QList<Segment> segments(const StorageSummary& summary)
{
    return {
        {QStringLiteral("apps"), L10n::tr("Apps"), summary.appsBytes, QStringLiteral("blue")},
        {QStringLiteral("media"), L10n::tr("Media"), summary.mediaBytes, QStringLiteral("accent")},
        {QStringLiteral("documents"), L10n::tr("Documents"), summary.documentsBytes, QStringLiteral("amber")},
        {QStringLiteral("system"), L10n::tr("System"), summary.systemBytes, QStringLiteral("green")},
    };
}

Totals totals(const QList<ActivityEvent>& history)
{
    Totals totals;
    for (const ActivityEvent& event : history) {
        // Freed bytes count for an event of any icon, while the icon alone decides which counter
        // goes up; other icons raise none.
        if (event.bytesFreed)
            totals.reclaimed = saturatingAdd(totals.reclaimed, *event.bytesFreed);
        switch (event.icon) {
        case TkIcon::sparkles: ++totals.cleans; break;
        case TkIcon::trash: ++totals.uninstalls; break;
        case TkIcon::zap: ++totals.optimizations; break;
        default: break;
        }
    }
    return totals;
}

QList<Stat> stats(const Totals& totals)
{
    // The caption takes the language's plural form for the count.
    const auto counter = [](const char* title, TkIcon icon, qint64 count, const char* caption, const char* tone) {
        // The English caption is the catalogue key, and the count picks its form without being
        // inserted into it.
        return Stat{icon, L10n::tr(title), QString::number(count), L10n::plural(QString::fromUtf8(caption), count),
                    QString::fromUtf8(tone)};
    };
    return {
        {TkIcon::arrowDownCircle, L10n::tr("Reclaimed"), Formatters::bytes(totals.reclaimed, 0), L10n::tr("across all actions"),
         QStringLiteral("green")},
        counter("Cleans run", TkIcon::archive, totals.cleans, "cleanup sessions", "teal"),
        counter("Apps removed", TkIcon::trash, totals.uninstalls, "applications uninstalled", "rose"),
        counter("Optimizations", TkIcon::zap, totals.optimizations, "tune-up runs", "amber"),
    };
}

QString rowTone(TkIcon icon)
{
    switch (icon) {
    case TkIcon::sparkles: return QStringLiteral("green");
    case TkIcon::fileVideo: return QStringLiteral("blue");
    case TkIcon::zap: return QStringLiteral("amber");
    case TkIcon::trash: return QStringLiteral("rose");
    default: break;
    }
    return QStringLiteral("teal");
}

QString reclaimedBadge(qint64 reclaimed)
{
    // Zero and negative amounts give an empty text, meaning no badge.
    return reclaimed >= 1 ? L10n::format("%@ reclaimed", Formatters::bytes(reclaimed, 0)) : QString();
}

qint64 volumeUsed(const MountedVolume& volume)
{
    qint64 used = 0;
    // On overflow, a negative available count means a huge used value, and otherwise the total was
    // far below zero, which reads as 0.
    if (__builtin_sub_overflow(volume.totalBytes, volume.availableBytes, &used))
        return volume.availableBytes < 0 ? std::numeric_limits<qint64>::max() : 0;
    // Reserved blocks are taken off, limited to what is there: total 100, available 30 and
    // reserved 5 give 70 - 5 = 65.
    return std::max<qint64>(used - std::clamp<qint64>(volume.reservedBytes, 0, std::max<qint64>(used, 0)), 0);
}

double volumePercent(const MountedVolume& volume)
{
    const double used = double(volumeUsed(volume));
    // Used plus available leaves the reserved blocks out of the base: 65 used and 30 available
    // give 65 / 95, about 68.4 percent.
    const double base = used + double(std::max<qint64>(volume.availableBytes, 0));
    if (volume.totalBytes < 1 || !(base > 0))
        return 0;
    return std::clamp(used / base * 100, 0.0, 100.0);
}

QString volumeTone(double percent)
{
    // Both limits are exclusive: exactly 95 is still amber and exactly 80 still green.
    if (percent > 95)
        return QStringLiteral("rose");
    return percent > 80 ? QStringLiteral("amber") : QStringLiteral("green");
}

QString volumeBadge(const MountedVolume& volume)
{
    // Tested first, so a removable disk mounted at the root reads "startup", not "external".
    if (volume.mountPath == QLatin1String("/"))
        return QStringLiteral("startup");
    return volume.isRemovable ? QStringLiteral("external") : QString();
}

}  // namespace ActivityFigures

/*
 * Decides what the applications page shows, using free functions that keep no state and take
 * everything they need as arguments. Filtering and sorting give the order that focus indices refer
 * to, while badges join entries to updates and to running applications by bundle identifier.
 */
#include "Pages/Apps/AppsBrowse.h"

#include "Formatters/DebugFormatters.h"
#include "Formatters/Formatters.h"
#include "Models/L10n.h"

#include <algorithm>
#include <limits>

namespace AppsBrowse {

namespace {

constexpr double minimumTileWidth = 108;
constexpr double columnSpacing = 10;

// The query must already be lower case, as visible() passes it; only the entry's texts are lowered
// here.
bool matches(const AppEntry& entry, const QString& query)
{
    return entry.name.toLower().contains(query) || entry.developer.toLower().contains(query);
}

// A missing date counts as the distant past.
qint64 lastUseKey(const AppEntry& entry)
{
    return entry.lastUsed ? entry.lastUsed->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

}  // namespace

QList<AppEntry> visible(const QList<AppEntry>& entries, const QString& query, bool bySize)
{
    const QString needle = query.trimmed().toLower();
    QList<AppEntry> shown;
    for (const AppEntry& entry : entries)
        if (needle.isEmpty() || matches(entry, needle))
            shown << entry;
    // Both orders are descending and stable, so entries with equal keys keep the order they came
    // in.
    if (bySize)
        std::ranges::stable_sort(shown, std::greater{}, &AppEntry::sizeBytes);
    else
        std::ranges::stable_sort(shown, std::greater{}, lastUseKey);
    return shown;
}

int gridColumns(double width)
{
    // The last column has no gap after it, so one gap is added to the width: 344 points give 354 /
    // 118 = 3 columns, 343 give 2.
    return std::max(int((width + columnSpacing) / (minimumTileWidth + columnSpacing)), 1);
}

int movedFocus(int focused, int dx, int dy, int columns, int count)
{
    if (count <= 0)
        return focused;
    // A step past the end lands on the last tile: from 8 of 10 tiles in 4 columns, one row down is
    // 12, held to 9.
    return std::clamp(focused + dx + dy * std::max(columns, 1), 0, count - 1);
}

bool hasUpdate(const AppEntry& entry, const Updates& updates)
{
    const auto found = updates.constFind(entry.bundleID);
    return found != updates.constEnd() && AppUpdateInfo::isNewer(found->latestVersion, entry.version);
}

Badge badge(const AppEntry& entry, const Updates& updates, const QSet<QString>& running)
{
    if (hasUpdate(entry, updates))
        return Badge::update;
    return running.contains(entry.bundleID) ? Badge::running : Badge::none;
}

QSet<QString> runningBundleIDs(const QList<AppEntry>& entries, const std::function<bool(const AppEntry&)>& isRunning)
{
    QSet<QString> running;
    // An empty identifier in the set would make badge() mark every entry without one as running.
    for (const AppEntry& entry : entries)
        if (!entry.bundleID.isEmpty() && isRunning(entry))
            running.insert(entry.bundleID);
    return running;
}

QString usedLabel(const AppEntry& entry)
{
    return entry.lastUsed ? L10n::format("Used %@", Formatters::date(*entry.lastUsed)) : L10n::tr("Never used");
}

QString debugSummary(qsizetype held, qsizetype shown, qsizetype updates, const std::optional<QDateTime>& loadedAt,
                     const QDateTime& now)
{
    return QStringLiteral("apps: %1 total · %2 shown · %3 updates · cache %4")
        .arg(held)
        .arg(shown)
        .arg(updates)
        .arg(loadedAt ? DebugFormatters::age(*loadedAt, now) : QStringLiteral("—"));
}

}  // namespace AppsBrowse

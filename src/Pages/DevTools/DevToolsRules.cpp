/*
 * Works out the page's labels, symbols, filter results, selection changes and strip scrolling from
 * the values passed in. Projects are grouped into stack entries, whose order sets the order of the
 * chip ids that nudgeTarget steps through. The selection functions compare folder ids with the
 * selected set and return a new set for the caller to store. Nothing is kept between calls except
 * constants and the folder icon table.
 */
#include "Pages/DevTools/DevToolsRules.h"

#include "Formatters/DebugFormatters.h"
#include "Formatters/Formatters.h"
#include "Models/JunkItem.h"
#include "Models/L10n.h"

#include <algorithm>
#include <cmath>

namespace DevToolsRules {

namespace {

QString bytesText(qint64 bytes) { return Formatters::bytes(bytes, 1); }

// Less than this far from an end still counts as that end, so a sub-point bounce shows nothing.
constexpr double kEdgeSlack = 4;
constexpr qsizetype kNudgeStep = 3;

}  // namespace

QString label(DevStack stack)
{
    // There is no default, so a compiler can warn when a new stack has no case. Mixed leaves the
    // switch for the last return and is the one name that is translated; the others are proper
    // names.
    switch (stack) {
    case DevStack::node: return QStringLiteral("Node.js");
    case DevStack::rust: return QStringLiteral("Rust");
    case DevStack::python: return QStringLiteral("Python");
    case DevStack::ruby: return QStringLiteral("Ruby");
    case DevStack::java: return QStringLiteral("JVM");
    case DevStack::go: return QStringLiteral("Go");
    case DevStack::swift: return QStringLiteral("Swift / Xcode");
    case DevStack::php: return QStringLiteral("PHP");
    case DevStack::mixed: break;
    }
    return L10n::tr("Mixed");
}

QString glyph(DevStack stack)
{
    // Built like label: mixed, or a value outside the enumerators, gets the plain box.
    switch (stack) {
    case DevStack::node: return QStringLiteral("square.stack.3d.up.fill");
    case DevStack::rust: return QStringLiteral("gearshape.2.fill");
    case DevStack::python: return QStringLiteral("chevron.left.forwardslash.chevron.right");
    case DevStack::ruby: return QStringLiteral("diamond.fill");
    case DevStack::java: return QStringLiteral("cup.and.saucer.fill");
    case DevStack::go: return QStringLiteral("shippingbox.fill");
    case DevStack::swift: return QStringLiteral("swift");
    case DevStack::php: return QStringLiteral("curlybraces");
    case DevStack::mixed: break;
    }
    return QStringLiteral("shippingbox");
}

TkIcon cleanableIcon(const QString& folderName)
{
    // Built once, on the first call. Names must match in case: "build" gives the archive icon,
    // "Build" the plain folder.
    static const QList<std::pair<TkIcon, QStringList>> groups{
        {TkIcon::packageX, {"node_modules", ".gradle", "vendor", ".venv", "venv"}},
        {TkIcon::archive, {"target", "build", "dist", ".next", ".nuxt", "out", ".build", "Pods"}},
        {TkIcon::layers,
         {"__pycache__", ".mypy_cache", ".pytest_cache", ".ruff_cache", ".turbo", ".parcel-cache", ".cache", ".vite"}},
    };
    for (const auto& [icon, names] : groups)
        if (names.contains(folderName, Qt::CaseSensitive))
            return icon;
    return TkIcon::folder;
}

QList<DevProject> filtered(const QList<DevProject>& all, std::optional<DevStack> filter)
{
    // Returning the list unfiltered is cheap, since a QList copy shares its data until one side is
    // changed.
    if (!filter)
        return all;
    QList<DevProject> shown;
    for (const DevProject& project : all)
        if (project.stack == *filter)
            shown << project;
    return shown;
}

qint64 totalReclaimable(const QList<DevProject>& all)
{
    qint64 total = 0;
    // Summed through saturatingAdd because overflow of a plain signed addition is undefined.
    for (const DevProject& project : all)
        total = saturatingAdd(total, project.totalCleanableBytes);
    return total;
}

QList<StackEntry> availableStacks(const QList<DevProject>& all)
{
    QList<StackEntry> entries;
    for (const DevProject& project : all) {
        // A linear search is enough: there is at most one entry for each stack.
        auto entry = std::find_if(entries.begin(), entries.end(), [&](const StackEntry& e) { return e.stack == project.stack; });
        // insert may move the elements, so the iterator is taken from its return value before the
        // counts are updated.
        if (entry == entries.end())
            entry = entries.insert(entries.end(), StackEntry{.stack = project.stack});
        entry->count += 1;
        entry->bytes = saturatingAdd(entry->bytes, project.totalCleanableBytes);
    }
    // Entries stand in order of first appearance, and a stable sort keeps that on a tie. Projects
    // of A with 3 MB, B with 5 MB and A with 2 MB give A two projects and 5 MB, B one and 5 MB,
    // with A first. An unstable sort could swap them.
    std::stable_sort(entries.begin(), entries.end(), [](const StackEntry& a, const StackEntry& b) { return a.bytes > b.bytes; });
    return entries;
}

qint64 percent(double fraction)
{
    // The finite check comes first because converting NaN to an integer is undefined; NaN and
    // infinity both give 0. Clamping turns 1.2 into 100 and -0.1 into 0, and flooring keeps 0.999
    // at 99, so 100 appears only at the full fraction.
    return std::isfinite(fraction) ? qint64(std::floor(std::clamp(fraction, 0.0, 1.0) * 100)) : 0;
}

QString headerSubtitle(bool loading, double progress, qsizetype shown, qint64 totalBytes)
{
    // A running scan takes precedence over the project count, so progress shows even with projects
    // listed.
    if (loading)
        return L10n::format("Scanning · %lld%%", percent(progress));
    if (shown == 0)
        return L10n::tr("Scan your code folders for build & dependency caches.");
    // The count goes in twice, first to choose the plural form and then, as a 64-bit value, to
    // fill the %lld.
    return L10n::formatPlural("%1$lld projects · %2$@ reclaimable", shown, qint64(shown), bytesText(totalBytes));
}

QString rescanLabel(bool loading, double progress)
{
    return loading ? L10n::format("Scanning · %lld%%", percent(progress)) : L10n::tr("Rescan");
}

QString cleanLabel(bool cleaning, double progress, qint64 selectedBytes)
{
    if (cleaning)
        return L10n::format("Cleaning · %lld%%", percent(progress));
    // The plain label appears for the same totals, 0 and below, at which cleanDisabled turns the
    // button off.
    return selectedBytes > 0 ? L10n::format("Clean %@", bytesText(selectedBytes)) : L10n::tr("Clean");
}

// The bytes decide, not the number of folders: a selection that totals 0 bytes leaves the button
// disabled.
bool cleanDisabled(bool cleaning, qint64 selectedBytes) { return cleaning || selectedBytes < 1; }

QString debugSummary(const QList<DevProject>& all, const std::optional<QDateTime>& loadedAt, const QDateTime& now)
{
    qsizetype folders = 0;
    for (const DevProject& project : all)
        folders += project.cleanables.size();
    // A dash stands for a list with no load time.
    const QString age = loadedAt ? DebugFormatters::age(*loadedAt, now) : QStringLiteral("—");
    return QStringLiteral("dev: %1 projects · %2 cleanables · cache %3").arg(all.size()).arg(folders).arg(age);
}

QStringList folderIds(const QList<DevProject>& projects)
{
    // Ids are not deduplicated here; callers that count or store them put them into a set.
    QStringList ids;
    for (const DevProject& project : projects)
        for (const DevCleanable& cleanable : project.cleanables)
            ids << cleanable.id;
    return ids;
}

bool allSelected(const QStringList& ids, const QSet<QString>& selected)
{
    // all_of is true for an empty range, so the explicit check keeps an empty page from offering
    // "Deselect all".
    return !ids.isEmpty() && std::all_of(ids.begin(), ids.end(), [&](const QString& id) { return selected.contains(id); });
}

bool projectAllSelected(const DevProject& project, const QSet<QString>& selected)
{
    return std::all_of(project.cleanables.begin(), project.cleanables.end(),
                       [&](const DevCleanable& c) { return selected.contains(c.id); });
}

bool projectSomeSelected(const DevProject& project, const QSet<QString>& selected)
{
    // Also true when every folder is selected, so a caller that wants the partial state has to
    // rule out projectAllSelected first.
    return std::any_of(project.cleanables.begin(), project.cleanables.end(),
                       [&](const DevCleanable& c) { return selected.contains(c.id); });
}

QSet<QString> afterSelectAll(const QList<DevProject>& shown, const QSet<QString>& selected)
{
    // The earlier selection only decides the direction. With a and b shown and a and x selected,
    // the result is a and b, and x is gone; a second call returns the empty set.
    const QStringList ids = folderIds(shown);
    if (allSelected(ids, selected))
        return {};
    return QSet<QString>(ids.begin(), ids.end());
}

QSet<QString> afterToggleAll(const DevProject& project, const QSet<QString>& selected)
{
    // Decided once, before the copy is changed, so each folder moves the same way. One of three
    // selected becomes three, and the next call removes all three. Ids of other projects stay as
    // they were.
    const bool all = projectAllSelected(project, selected);
    QSet<QString> next = selected;
    for (const DevCleanable& cleanable : project.cleanables) {
        if (all)
            next.remove(cleanable.id);
        else
            next.insert(cleanable.id);
    }
    return next;
}

qsizetype matchingSelectedCount(const QList<DevProject>& all, const QSet<QString>& selected)
{
    // A set, so an id that occurs twice among the projects counts once. With a, b and an old id
    // selected and only a and b listed, the result is 2.
    QSet<QString> matched;
    for (const DevProject& project : all)
        for (const DevCleanable& cleanable : project.cleanables)
            if (selected.contains(cleanable.id))
                matched.insert(cleanable.id);
    return matched.size();
}

ZestConfirmContent confirmContent(qsizetype folders, qint64 bytes)
{
    // Designated initialisers must keep the member order of ZestConfirmContent.
    return {.title = L10n::tr("Purge selected build & cache folders?"),
            .message = L10n::formatPlural("%1$lld folders · %2$@. Everything can be regenerated by rerunning your package manager.",
                                          folders, qint64(folders), bytesText(bytes)),
            .confirmLabel = L10n::tr("Move to Trash"),
            .confirmSymbol = QStringLiteral("trash"),
            .destructive = true};
}

QString chipId(std::optional<DevStack> stack)
{
    // DevToolsPageModel::chipAction strips this prefix to get the raw value back, so the two
    // change together. "all" lacks the prefix and reads there as no filter.
    return stack ? QStringLiteral("stack-") + rawValue(*stack) : QStringLiteral("all");
}

QStringList chipIds(const QList<StackEntry>& stacks)
{
    // The list holds at least "all", even without stacks.
    QStringList ids{chipId(std::nullopt)};
    for (const StackEntry& entry : stacks)
        ids << chipId(entry.stack);
    return ids;
}

QString nudgeTarget(const QStringList& chips, const QString& held, bool forward)
{
    if (chips.isEmpty())
        return {};
    // indexOf gives -1 for an unknown chip, which is raised to 0. Among eight chips, forward from
    // index 5 stops at 7 and back from 2 stops at 0; with nothing held, forward lands on index 3.
    const qsizetype current = std::max<qsizetype>(chips.indexOf(held), 0);
    const qsizetype target = forward ? std::min(current + kNudgeStep, chips.size() - 1) : std::max<qsizetype>(current - kNudgeStep, 0);
    return chips[target];
}

// The comparison is strict: an offset of 4 shows nothing, 4.5 does. A negative offset, from
// pulling past the start, counts as being at the start.
bool hiddenBefore(double offset) { return offset > kEdgeSlack; }

bool hiddenAfter(double offset, double contentLength, double containerLength)
{
    // Content of 500 in a container of 300 at offset 190 leaves 10 hidden; at 196 the remaining 4
    // count as the end. Content shorter than its container gives a negative rest and so false.
    return contentLength - containerLength - offset > kEdgeSlack;
}

}  // namespace DevToolsRules

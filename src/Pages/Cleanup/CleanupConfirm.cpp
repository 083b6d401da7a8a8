/*
 * Builds the text of the confirmation shown before junk items are cleaned. An empty list gives a
 * harmless notice with a plain OK; otherwise the items are summed for the title, grouped by
 * category for the breakdown and sorted by size for the list of paths. Nothing is stored between
 * calls and the caller's list is left as it was.
 */
#include "Pages/Cleanup/CleanupConfirm.h"

#include "Formatters/Formatters.h"
#include "Kit/ConfirmBreakdown.h"
#include "Models/L10n.h"
#include "Services/Cleanup/JunkPresentation.h"
#include "Services/FS.h"

#include <algorithm>

namespace CleanupConfirm {

namespace {

qint64 totalBytes(const QList<JunkItem>& items)
{
    qint64 total = 0;
    // Added through saturatingAdd() instead of a plain sum, because signed overflow is undefined
    // in C++.
    for (const JunkItem& item : items)
        total = saturatingAdd(total, item.sizeBytes);
    return total;
}

// One line per engine section.
QString breakdown(const QList<JunkItem>& items)
{
    return ConfirmBreakdown::lines(
        items, [](const JunkItem& item) { return item.category; },
        [](const QString& category) { return JunkPresentation::forSection(category).label; },
        [](const JunkItem& item) { return item.sizeBytes; });
}

// The list is taken by value, so the sort reorders a copy and not the caller's items.
QStringList pathsLargestFirst(QList<JunkItem> items)
{
    // Stable, so items of equal size keep their given order: sizes 5, 9, 5 come out as 9, the
    // first 5, the second 5.
    std::stable_sort(items.begin(), items.end(), [](const JunkItem& a, const JunkItem& b) { return a.sizeBytes > b.sizeBytes; });
    QStringList paths;
    paths.reserve(items.size());
    for (const JunkItem& item : items)
        paths << FS::displayPath(item.path.toLocalFile());
    return paths;
}

}  // namespace

ZestConfirmContent content(const QList<JunkItem>& items)
{
    if (items.isEmpty())
        return {.title = L10n::tr("Nothing selected"),
                .message = L10n::tr("Tick at least one item to clean."),
                .confirmLabel = L10n::tr("OK"),
                .confirmSymbol = QStringLiteral("trash"),
                .destructive = false};
    // The item count goes in twice: first to choose the plural form, then as the number printed by
    // the second placeholder. The first placeholder takes the size, already formatted as text.
    return {.title = L10n::formatPlural("Clean %1$@ from %2$lld locations?", items.size(),
                                        Formatters::bytes(totalBytes(items), 1), qint64(items.size())),
            .message = L10n::tr("These move to the Trash, so you can put anything back if you change your mind."),
            .confirmLabel = L10n::tr("Move to Trash"),
            .confirmSymbol = QStringLiteral("trash"),
            .destructive = true,
            .details = {{.label = L10n::tr("What"), .text = breakdown(items)},
                        {.label = L10n::tr("Recovery"),
                         .text = L10n::tr("Everything is recoverable from the Trash until you empty it. Apps rebuild caches on "
                                          "their own; downloads and build output are fetched or rebuilt the next time they're "
                                          "needed.")}},
            .paths = pathsLargestFirst(items)};
}

}  // namespace CleanupConfirm

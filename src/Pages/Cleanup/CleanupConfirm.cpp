#include "Pages/Cleanup/CleanupConfirm.h"

#include "Formatters/Formatters.h"
#include "Models/L10n.h"
#include "Services/Cleanup/JunkPresentation.h"
#include "Services/FS.h"

#include <algorithm>

namespace CleanupConfirm {

namespace {

struct BreakdownRow {
    QString category;
    qint64 count = 0;
    qint64 bytes = 0;
};

qint64 totalBytes(const QList<JunkItem>& items)
{
    qint64 total = 0;
    for (const JunkItem& item : items)
        total = saturatingAdd(total, item.sizeBytes);
    return total;
}

// One line per engine section, the largest first; equal totals keep the order of first appearance.
QString breakdown(const QList<JunkItem>& items)
{
    QList<BreakdownRow> rows;
    for (const JunkItem& item : items) {
        auto row = std::find_if(rows.begin(), rows.end(), [&](const BreakdownRow& r) { return r.category == item.category; });
        if (row == rows.end())
            row = rows.insert(rows.end(), BreakdownRow{.category = item.category});
        row->count += 1;
        row->bytes = saturatingAdd(row->bytes, item.sizeBytes);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const BreakdownRow& a, const BreakdownRow& b) { return a.bytes > b.bytes; });
    QStringList lines;
    for (const BreakdownRow& row : rows)
        lines << L10n::formatPlural("%1$@ — %2$lld items, %3$@", row.count, JunkPresentation::forSection(row.category).label, row.count,
                              Formatters::bytes(row.bytes, 1));
    return lines.join(QLatin1Char('\n'));
}

QStringList pathsLargestFirst(QList<JunkItem> items)
{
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

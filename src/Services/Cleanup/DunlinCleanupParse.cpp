#include "Services/Cleanup/DunlinCleanup.h"

#include "Async/ParallelFor.h"
#include "Platform/StandardPath.h"
#include "Services/Cleanup/EngineText.h"
#include "Services/Cleanup/JunkChecks.h"
#include "Services/Cleanup/JunkPresentation.h"
#include "Services/Cleanup/TextOrder.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>

namespace DunlinCleanup {

namespace {

const QString uncategorized = QStringLiteral("Uncategorized");
constexpr QStringView separator = u"  # ";

// Where the last separator of the line starts, or -1. Found from its "#", which is rare in a path.
qsizetype separatorIn(QStringView line)
{
    for (qsizetype at = line.lastIndexOf(u'#'); at >= 2; at = line.lastIndexOf(u'#', at - 1))
        if (line.mid(at - 2).startsWith(separator))
            return at - 2;
    return -1;
}

// One entry line as read; its JunkItem is made only if it is offered.
struct Entry {
    QString path;  // standardised, as the file system knows it
    QString key;   // the path in composed form, for every comparison
    QString section;
    std::optional<qint64> size;
    qint64 count = 1;

    JunkItem item() const
    {
        return JunkItem{QUrl::fromLocalFile(path), path.mid(path.lastIndexOf(QLatin1Char('/')) + 1), section,
                        size.value_or(0), count, size.has_value()};
    }
};

using Fields = QVarLengthArray<QStringView, 4>;

std::optional<QString> sectionTitle(QStringView line)
{
    if (!line.startsWith(u"=== ") || !line.endsWith(u" ==="))
        return std::nullopt;
    return line.size() <= 8 ? QString() : line.mid(4, line.size() - 8).toString();
}

// The first field that names a count decides, readable or not.
std::optional<qint64> countIn(const Fields& fields)
{
    for (const QStringView field : fields) {
        if (!field.endsWith(u" items") && !field.endsWith(u" dirs"))
            continue;
        // Its first word, the field split at plain spaces.
        qsizetype from = 0;
        while (from < field.size() && field[from] == u' ')
            ++from;
        const qsizetype to = field.indexOf(u' ', from);
        return EngineText::wholeNumber(field.mid(from, (to < 0 ? field.size() : to) - from));
    }
    return std::nullopt;
}

std::optional<Entry> parseEntry(QStringView line, const QString& section)
{
    const qsizetype at = separatorIn(line);
    if (at < 0)
        return std::nullopt;
    QString path = StandardPath::of(line.left(at).toString());
    Fields fields;
    const QStringView metadata = line.mid(at + separator.size());
    for (qsizetype start = 0; start < metadata.size();) {
        qsizetype end = metadata.indexOf(u',', start);
        if (end < 0)
            end = metadata.size();
        if (end > start)  // empty fields are dropped
            fields.append(EngineText::trimmedHorizontally(metadata.mid(start, end - start)));
        start = end + 1;
    }
    QString key = TextOrder::canonical(path);
    return Entry{std::move(path), std::move(key), section, fields.isEmpty() ? std::nullopt : parseSize(fields.first()),
                 std::max<qint64>(countIn(fields).value_or(1), 1)};
}

// The checks that need more than the entry's text, made once for the whole list.
struct Checks {
    const ExclusionStore::Snapshot& exclusions;
    Safety::Snapshot rules;
    JunkChecks::Existence exists;
};

// Size and exclusion first: the file system is asked only about what would otherwise be offered.
bool mayOffer(const Entry& entry, Checks& checks)
{
    return entry.size.value_or(0) >= 1 && !checks.exclusions.contains(entry.path) && checks.exists(entry.path) &&
           !JunkChecks::isForbidden(entry.path, checks.rules);
}

// Every entry once, the first occurrence winning with its section. The lines are found in order,
// then read in parallel.
std::vector<Entry> readEntries(const QString& preview, int threads)
{
    std::vector<QString> sections{uncategorized};
    std::vector<std::pair<QStringView, std::size_t>> lines;  // an entry line and its section
    lines.reserve(std::size_t(preview.count(QLatin1Char('\n')) + 1));
    for (qsizetype start = 0; start <= preview.size();) {
        qsizetype end = preview.indexOf(u'\n', start);
        if (end < 0)
            end = preview.size();
        const QStringView line = QStringView(preview).mid(start, end - start);
        start = end + 1;
        if (auto title = sectionTitle(line))
            sections.push_back(std::move(*title));
        else if (line.startsWith(u'/'))
            lines.emplace_back(line, sections.size() - 1);
    }
    std::vector<std::optional<Entry>> parsed(lines.size());
    ParallelFor::run(lines.size(), threads,
                     [&](std::size_t i) { parsed[i] = parseEntry(lines[i].first, sections[lines[i].second]); });
    std::vector<Entry> entries;
    entries.reserve(parsed.size());
    QSet<QString> seen;
    seen.reserve(qsizetype(parsed.size()));
    for (std::optional<Entry>& entry : parsed) {
        if (!entry || seen.contains(entry->key))
            continue;
        seen.insert(entry->key);
        entries.push_back(std::move(*entry));
    }
    return entries;
}

// A folder stands directly before everything inside it; keys are unique, so no order is left open.
std::vector<Entry*> inPathOrder(std::vector<Entry>& entries, int threads)
{
    std::vector<std::pair<QString, Entry*>> keyed(entries.size());
    ParallelFor::run(entries.size(), threads,
                     [&](std::size_t i) { keyed[i] = {TextOrder::pathSortKey(entries[i].key), &entries[i]}; });
    // Compared past the beginning that all share (mostly the home folder).
    qsizetype shared = keyed.empty() ? 0 : keyed.front().first.size();
    for (const auto& [key, entry] : keyed) {
        const QString& first = keyed.front().first;
        shared = std::mismatch(first.begin(), first.begin() + std::min(shared, key.size()), key.begin()).first - first.begin();
    }
    ParallelFor::sort(keyed.begin(), keyed.end(), threads, [shared](const auto& a, const auto& b) {
        return QStringView(a.first).mid(shared) < QStringView(b.first).mid(shared);
    });
    std::vector<Entry*> order;
    order.reserve(keyed.size());
    for (const auto& [key, entry] : keyed)
        order.push_back(entry);
    return order;
}

// Whether each entry, in path order, would be offered on its own. Each range of the list asks the
// file system with checks of its own; a range keeps the items of one folder mostly together.
std::vector<char> offerable(const std::vector<Entry*>& order, const ExclusionStore::Snapshot& exclusions, int threads)
{
    std::vector<char> offer(order.size());
    ParallelFor::ranges(order.size(), threads, [&](std::size_t begin, std::size_t end) {
        Checks checks{exclusions, {}, {}};
        for (std::size_t i = begin; i < end; ++i)
            offer[i] = mayOffer(*order[i], checks);
    });
    return offer;
}

// The entries offered: each offerable one that does not lie inside one offered before it, whose
// own contents are still judged one by one when it is not offered.
std::vector<const Entry*> offered(const std::vector<Entry*>& order, const std::vector<char>& offer)
{
    std::vector<const Entry*> kept;
    const QString* lastKept = nullptr;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if ((lastKept && StandardPath::isAtOrUnder(order[i]->key, *lastKept)) || !offer[i])
            continue;
        lastKept = &order[i]->key;
        kept.push_back(order[i]);
    }
    return kept;
}

}  // namespace

QList<JunkCategory> parse(const QString& preview, const ExclusionStore::Snapshot& exclusions)
{
    const int threads = ParallelFor::threads(8);  // past that, waiting for the slowest thread costs more than it gains
    std::vector<Entry> entries = readEntries(preview, threads);
    const std::vector<Entry*> order = inPathOrder(entries, threads);
    const std::vector<const Entry*> kept = offered(order, offerable(order, exclusions, threads));
    std::vector<JunkItem> items(kept.size());
    ParallelFor::run(kept.size(), threads, [&](std::size_t i) { items[i] = kept[i]->item(); });
    QList<JunkCategory> groups;
    QHash<QString, qsizetype> groupOf;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const QString& category = kept[i]->section;
        auto group = groupOf.constFind(category);
        if (group == groupOf.cend()) {
            group = groupOf.insert(category, groups.size());
            groups.append({category, {}});
        }
        groups[*group].items.append(std::move(items[i]));
    }
    for (JunkCategory& group : groups)
        std::stable_sort(group.items.begin(), group.items.end(),
                         [](const JunkItem& a, const JunkItem& b) { return a.sizeBytes > b.sizeBytes; });
    return ordered(groups);
}

}  // namespace DunlinCleanup

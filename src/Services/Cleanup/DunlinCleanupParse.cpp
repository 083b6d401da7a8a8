#include "Services/Cleanup/DunlinCleanup.h"

#include "Platform/StandardPath.h"
#include "Services/Cleanup/EngineText.h"
#include "Services/Cleanup/JunkChecks.h"
#include "Services/Cleanup/JunkPresentation.h"
#include "Services/Cleanup/TextOrder.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace DunlinCleanup {

namespace {

const QString uncategorized = QStringLiteral("Uncategorized");
const QString separator = QStringLiteral("  # ");

struct Entry {
    JunkItem item;
    QString key;             // the path in composed form, for every comparison
    QStringList components;  // of the key
};

std::optional<QString> sectionTitle(const QString& line)
{
    if (!line.startsWith(QLatin1String("=== ")) || !line.endsWith(QLatin1String(" ===")))
        return std::nullopt;
    return line.size() <= 8 ? QString() : line.mid(4, line.size() - 8);
}

// The first field that names a count decides, readable or not.
std::optional<qint64> countIn(const QStringList& fields)
{
    for (const QString& field : fields) {
        if (!field.endsWith(QLatin1String(" items")) && !field.endsWith(QLatin1String(" dirs")))
            continue;
        const QStringList words = field.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return words.isEmpty() ? std::nullopt : EngineText::wholeNumber(words.first());
    }
    return std::nullopt;
}

std::optional<JunkItem> parseEntry(const QString& line, const QString& section)
{
    const qsizetype at = line.lastIndexOf(separator);
    if (at < 0)
        return std::nullopt;
    const QString path = StandardPath::of(line.left(at));
    QStringList fields;
    for (const QString& field : line.mid(at + separator.size()).split(QLatin1Char(','), Qt::SkipEmptyParts))
        fields << EngineText::trimmedHorizontally(field);
    const auto size = fields.isEmpty() ? std::nullopt : parseSize(fields.first());
    const qint64 count = countIn(fields).value_or(1);
    return JunkItem{QUrl::fromLocalFile(path), path.mid(path.lastIndexOf(QLatin1Char('/')) + 1), section,
                    size.value_or(0), std::max<qint64>(count, 1), size.has_value()};
}

// Size and exclusion first: the file system is asked only about what would otherwise be offered.
bool mayOffer(const JunkItem& item, const ExclusionStore::Snapshot& exclusions)
{
    const QString path = item.path.toLocalFile();
    return item.sizeBytes >= 1 && !exclusions.contains(item.path) && JunkChecks::exists(path) &&
           !JunkChecks::isForbidden(path);
}

bool componentsLess(const Entry& a, const Entry& b)
{
    const qsizetype common = std::min(a.components.size(), b.components.size());
    for (qsizetype i = 0; i < common; ++i)
        if (const int order = TextOrder::compareCodePoints(a.components[i], b.components[i]))
            return order < 0;
    return a.components.size() < b.components.size();
}

// Every entry once, the first occurrence winning with its section.
std::vector<Entry> readEntries(const QString& preview)
{
    std::vector<Entry> entries;
    QSet<QString> seen;
    QString section = uncategorized;
    for (const QString& line : preview.split(QLatin1Char('\n'))) {
        if (const auto title = sectionTitle(line)) {
            section = *title;
            continue;
        }
        if (!line.startsWith(QLatin1Char('/')))
            continue;
        auto item = parseEntry(line, section);
        if (!item)
            continue;
        QString key = TextOrder::canonical(item->path.toLocalFile());
        if (seen.contains(key))
            continue;
        seen.insert(key);
        QStringList components = key.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        entries.push_back({std::move(*item), std::move(key), std::move(components)});
    }
    return entries;
}

}  // namespace

QList<JunkCategory> parse(const QString& preview, const ExclusionStore::Snapshot& exclusions)
{
    std::vector<Entry> entries = readEntries(preview);
    std::stable_sort(entries.begin(), entries.end(), componentsLess);

    QList<JunkCategory> groups;
    QHash<QString, qsizetype> groupOf;
    std::optional<QString> lastKept;
    for (Entry& entry : entries) {
        if (lastKept && StandardPath::isAtOrUnder(entry.key, *lastKept))
            continue;  // inside an item already offered
        if (!mayOffer(entry.item, exclusions))
            continue;  // its own contents are still judged one by one
        lastKept = entry.key;
        const QString& category = entry.item.category;
        if (!groupOf.contains(category)) {
            groupOf.insert(category, groups.size());
            groups.append({category, {}});
        }
        groups[groupOf.value(category)].items.append(std::move(entry.item));
    }
    for (JunkCategory& group : groups)
        std::stable_sort(group.items.begin(), group.items.end(),
                         [](const JunkItem& a, const JunkItem& b) { return a.sizeBytes > b.sizeBytes; });
    return ordered(groups);
}

}  // namespace DunlinCleanup

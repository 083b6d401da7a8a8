/*
 * Keeps the list of protected paths in Defaults and tells whether a location lies at or under one
 * of them. Both add and remove start from the canonical list that paths returns, change it and
 * write it back whole. Comparisons use the canonical keys of TextOrder, while the stored entries
 * keep their own spelling. A Snapshot holds its own list and does not follow later edits.
 */
#include "Services/Cleanup/ExclusionStore.h"

#include "Platform/Defaults.h"
#include "Platform/StandardPath.h"
#include "Services/Cleanup/TextOrder.h"

#include <algorithm>

namespace ExclusionStore {

namespace {

const QString key = QStringLiteral("tk:excludedPaths");

// Drops trailing slashes but keeps the root; nothing else is touched.
QString normalized(QString path)
{
    // The size test leaves "/" alone and stops "//" at "/"; "/a//" becomes "/a".
    while (path.size() >= 2 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Normalised, without duplicates (canonically equal texts are one entry), ascending.
QStringList canonicalForm(const QStringList& entries)
{
    struct Entry {
        QString text;
        QString key;
    };
    std::vector<Entry> list;
    for (const QString& entry : entries) {
        const QString text = normalized(entry);
        list.push_back({text, TextOrder::canonical(text)});
    }
    // Equal keys must be neighbours for std::unique to find them. The stable sort keeps them in
    // stored order, so the spelling stored first survives.
    std::stable_sort(list.begin(), list.end(),
                     [](const Entry& a, const Entry& b) { return TextOrder::compareCodePoints(a.key, b.key) < 0; });
    const auto last = std::unique(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.key == b.key; });
    QStringList result;
    for (auto it = list.begin(); it != last; ++it)
        result << it->text;
    return result;
}

QStringList store(const QStringList& list, Defaults& defaults)
{
    defaults.set(key, list);
    return list;
}

}  // namespace

Snapshot::Snapshot(QStringList paths)
    : m_paths(std::move(paths))
{
    // Reads the member because the parameter has been moved from. The keys are made once here, not
    // on each contains call.
    for (const QString& path : m_paths)
        m_canonical << TextOrder::canonical(path);
}

bool Snapshot::contains(const QUrl& location) const
{
    return contains(location.toLocalFile());
}

bool Snapshot::contains(const QString& path) const
{
    // Only the asked path is standardised; the entries are compared as they were given, so they
    // must be in standard form already.
    const QString key = TextOrder::canonical(StandardPath::of(path));
    return std::any_of(m_canonical.begin(), m_canonical.end(),
                       [&](const QString& entry) { return StandardPath::isAtOrUnder(key, entry); });
}

QStringList paths(const Defaults& defaults)
{
    return canonicalForm(defaults.stringList(key).value_or(QStringList()));
}

QStringList add(const QUrl& location, Defaults& defaults)
{
    const QString added = normalized(StandardPath::of(location.toLocalFile()));
    QStringList list = paths(defaults);
    // Returns before store, so nothing is written.
    if (added.isEmpty() || added == QLatin1String("/"))
        return list;  // the root of the disk is never excluded
    const QString addedKey = TextOrder::canonical(added);
    list.removeIf([&](const QString& entry) {
        const QString entryKey = TextOrder::canonical(entry);
        // Adding "/a" drops "/a/b" but spares an entry equal to "/a", which the next check then
        // finds. An entry above the new path stays, and the new path is added beside it.
        return entryKey != addedKey && StandardPath::isAtOrUnder(entryKey, addedKey);
    });
    if (std::none_of(list.begin(), list.end(), [&](const QString& entry) { return TextOrder::same(entry, added); }))
        list << added;
    // The new entry was appended at the end, so the list has to be sorted again.
    return store(canonicalForm(list), defaults);
}

QStringList remove(const QString& path, Defaults& defaults)
{
    // The path is not standardised here, so it must be spelled as the list gives it, apart from
    // trailing slashes.
    const QString removed = normalized(path);
    QStringList list = paths(defaults);
    list.removeIf([&](const QString& entry) { return TextOrder::same(entry, removed); });
    return store(list, defaults);
}

}  // namespace ExclusionStore

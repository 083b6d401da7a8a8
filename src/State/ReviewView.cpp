#include "State/ReviewView.h"

#include "Services/FS.h"

#include <QCollator>
#include <algorithm>
#include <limits>
#include <numeric>

namespace {

std::vector<qsizetype> sortedBy(const QList<JunkItem>& items, ReviewView::Order order)
{
    std::vector<qsizetype> indices(std::size_t(items.size()));
    std::iota(indices.begin(), indices.end(), 0);
    if (order == ReviewView::Order::size) {
        std::stable_sort(indices.begin(), indices.end(),
                         [&](qsizetype a, qsizetype b) { return items[a].sizeBytes > items[b].sizeBytes; });
        return indices;
    }
    // A sort key once per item: comparing keys is far cheaper than collating names each time. The
    // keys are made from the lower-case names, as sort keys leave out the case-insensitive setting.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(indices.size());
    for (const JunkItem& item : items)
        keys.push_back(collator.sortKey(item.name.toLower()));
    std::stable_sort(indices.begin(), indices.end(), [&](qsizetype a, qsizetype b) { return keys[a].compare(keys[b]) < 0; });
    return indices;
}

}  // namespace

void ReviewView::setResults(const QList<JunkCategory>& results)
{
    m_results = results;
    m_entries.clear();
    m_first.clear();
    m_bySize.clear();
    m_byName.clear();
    m_byPath.clear();
    for (qsizetype c = 0; c < results.size(); ++c) {
        const QList<JunkItem>& items = results[c].items;
        m_first.push_back(qsizetype(m_entries.size()));
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QString path = items[i].path.path();
            m_byPath.insert(path, qsizetype(m_entries.size()));
            m_entries.push_back({c, i, path, items[i].name.toLower(), FS::displayPath(path).toLower()});
        }
        m_bySize.push_back(sortedBy(items, Order::size));
        m_byName.push_back(sortedBy(items, Order::name));
    }
}

void ReviewView::refilter(const QSet<QString>& cleaned, const QSet<QString>& selected, const Filter& filter)
{
    const QString term = filter.query.trimmed().toLower();
    m_visible.clear();
    m_visibleBytes.clear();
    m_visibleTicked.clear();
    m_slot.assign(m_results.size(), -1);
    m_remainingCount = 0;
    m_remainingBytes = 0;
    m_selectedCount = 0;
    m_selectedBytes = 0;
    // The selection's totals in the same pass: a second pass of lookups would cost as much again.
    for (qsizetype c = 0; c < m_results.size(); ++c) {
        JunkCategory shown{m_results[c].id, {}};
        qint64 bytes = 0;
        qsizetype ticked = 0;
        for (const qsizetype i : filter.order == Order::size ? m_bySize[c] : m_byName[c]) {
            Entry& entry = m_entries[std::size_t(m_first[c] + i)];
            const JunkItem& item = m_results[c].items[i];
            entry.cleaned = cleaned.contains(entry.path);
            entry.visible = false;
            if (entry.cleaned)
                continue;
            ++m_remainingCount;
            m_remainingBytes = saturatingAdd(m_remainingBytes, item.sizeBytes);
            const bool isSelected = selected.contains(entry.path);
            if (isSelected) {
                ++m_selectedCount;
                m_selectedBytes = saturatingAdd(m_selectedBytes, item.sizeBytes);
            }
            const bool found = term.isEmpty() || entry.name.contains(term) || entry.shownPath.contains(term);
            if (!found || (filter.onlySelected && !isSelected))
                continue;
            entry.visible = true;
            shown.items << item;
            bytes = saturatingAdd(bytes, item.sizeBytes);
            ticked += isSelected;
        }
        if (shown.items.isEmpty())
            continue;
        m_slot[std::size_t(c)] = m_visible.size();
        m_visible << std::move(shown);
        m_visibleBytes << bytes;
        m_visibleTicked << ticked;
    }
}

void ReviewView::recount(const QSet<QString>& selected)
{
    m_selectedCount = 0;
    m_selectedBytes = 0;
    std::fill(m_visibleTicked.begin(), m_visibleTicked.end(), 0);
    for (const Entry& entry : m_entries)
        if (!entry.cleaned && selected.contains(entry.path)) {
            ++m_selectedCount;
            m_selectedBytes = saturatingAdd(m_selectedBytes, m_results[entry.category].items[entry.item].sizeBytes);
            if (entry.visible)
                ++m_visibleTicked[m_slot[std::size_t(entry.category)]];
        }
}

bool ReviewView::toggled(const QString& path, bool selected)
{
    const int delta = selected ? 1 : -1;
    for (auto it = m_byPath.constFind(path); it != m_byPath.constEnd() && it.key() == path; ++it) {
        const Entry& entry = m_entries[std::size_t(*it)];
        if (entry.cleaned)
            continue;
        const qint64 bytes = m_results[entry.category].items[entry.item].sizeBytes;
        qint64 total = 0;
        // A total held at the 64-bit limit cannot be taken back by a subtraction.
        if (m_selectedBytes == std::numeric_limits<qint64>::max() || __builtin_add_overflow(m_selectedBytes, delta * bytes, &total))
            return false;
        m_selectedBytes = total;
        m_selectedCount += delta;
        if (entry.visible)
            m_visibleTicked[m_slot[std::size_t(entry.category)]] += delta;
    }
    return true;
}

ReviewView::Ticks ReviewView::visibleTicks(qsizetype index) const
{
    const qsizetype ticked = m_visibleTicked.value(index);
    if (ticked == 0)
        return Ticks::none;
    return ticked == m_visible[index].items.size() ? Ticks::all : Ticks::some;
}

qsizetype ReviewView::visibleIndexOf(const QString& path) const
{
    for (auto it = m_byPath.constFind(path); it != m_byPath.constEnd() && it.key() == path; ++it)
        if (const Entry& entry = m_entries[std::size_t(*it)]; entry.visible)
            return m_slot[std::size_t(entry.category)];
    return -1;
}

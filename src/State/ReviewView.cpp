/*
 * Turns a scan's categories into one flat list of entries with prepared search texts, and keeps
 * index lists over it by size, name and path. Results come first; refilter then walks a prepared
 * order to build the visible categories, their counts and the totals. recount and toggled update
 * only the tick figures and rely on the cleaned and visible marks and the slots that the last
 * refilter left. Lookups by path go through a binary search, and a path may belong to several
 * entries.
 */
#include "State/ReviewView.h"

#include "Async/ParallelFor.h"
#include "Platform/Paths.h"
#include "Platform/StandardPath.h"
#include "Services/FS.h"

#include <QCollator>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

namespace {

// Gives positions in the list, not items. Both sorts are stable, so ties keep list order: sizes 5,
// 9, 5 give 1, 0, 2.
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

void ReviewView::setResults(const QList<JunkCategory>& results) { takeResults(results, {}); }

QSet<QString> ReviewView::setResults(const QList<JunkCategory>& results, const QSet<QString>& cleaned, const QSet<QString>& exceptCategories)
{
    QSet<QString> ticks;
    // The job reads entries that are complete by then and writes only `ticks`, which no other job
    // touches.
    takeResults(results, [&] { ticks = remainingPaths(cleaned, exceptCategories); });
    return ticks;
}

void ReviewView::takeResults(const QList<JunkCategory>& results, const std::function<void()>& alongside)
{
    m_results = results;
    m_entries.clear();
    m_first.clear();
    m_bySize.clear();
    m_byName.clear();
    for (qsizetype c = 0; c < results.size(); ++c) {
        // Categories of 3, 0 and 2 items give 0, 3, 3: item i of category c is entry m_first[c] +
        // i. refilter depends on this layout.
        m_first.push_back(qsizetype(m_entries.size()));
        for (qsizetype i = 0; i < results[c].items.size(); ++i)
            m_entries.push_back({c, i});
    }
    // The texts of 100,000 items take longer than the rest of the review together: they are made
    // on a few threads, against a home folder looked up once.
    const int threads = ParallelFor::threads();
    const QString home = StandardPath::of(Paths::home());
    // Each call writes only its own entry and the vector keeps its size meanwhile, so the threads
    // need no lock.
    ParallelFor::run(m_entries.size(), threads, [&](std::size_t e) {
        Entry& entry = m_entries[e];
        const JunkItem& item = results[entry.category].items[entry.item];
        entry.path = item.path.path();
        entry.name = item.name.toLower();
        entry.shownPath = FS::displayPath(entry.path, home).toLower();
    });
    m_byPath.resize(m_entries.size());
    std::iota(m_byPath.begin(), m_byPath.end(), 0);
    // Sized before the jobs start, so each sort fills slots of its own list and no vector grows
    // while others run.
    m_bySize.resize(std::size_t(results.size()));
    m_byName.resize(std::size_t(results.size()));
    // The three orders need nothing of each other nor of the work alongside: all run side by side.
    const std::function<void()> jobs[] = {
        alongside,
        [&] {
            ParallelFor::sort(m_byPath.begin(), m_byPath.end(), threads, [this](qsizetype a, qsizetype b) {
                const int order = m_entries[std::size_t(a)].path.compare(m_entries[std::size_t(b)].path);
                // The index breaks ties between equal paths, which makes the order total and keeps
                // duplicates in list order, as entriesOf promises.
                return order < 0 || (order == 0 && a < b);
            });
        },
        [&] {
            for (qsizetype c = 0; c < results.size(); ++c)
                m_bySize[std::size_t(c)] = sortedBy(results[c].items, Order::size);
        },
        [&] {
            for (qsizetype c = 0; c < results.size(); ++c)
                m_byName[std::size_t(c)] = sortedBy(results[c].items, Order::name);
        },
    };
    ParallelFor::run(std::size(jobs), int(std::size(jobs)), [&](std::size_t i) {
        // The plain setResults passes no work alongside, and calling an empty std::function would
        // throw.
        if (jobs[i])
            jobs[i]();
    }, 1);
}

// A set, so items sharing a path give one tick. A path stays in when at least one of its
// categories is not excepted.
QSet<QString> ReviewView::remainingPaths(const QSet<QString>& cleaned, const QSet<QString>& exceptCategories) const
{
    QSet<QString> paths;
    paths.reserve(qsizetype(m_entries.size()));
    for (const Entry& entry : m_entries)
        if (!exceptCategories.contains(m_results[entry.category].id) && !cleaned.contains(entry.path))
            paths.insert(entry.path);
    return paths;
}

void ReviewView::refilter(const QSet<QString>& cleaned, const QSet<QString>& selected, const Filter& filter)
{
    // Matches the lower-case texts of the entries: " Log " searches for "log", and blanks alone
    // count as no search.
    const QString term = filter.query.trimmed().toLower();
    m_visible.clear();
    m_visibleBytes.clear();
    m_visibleTicked.clear();
    // A category keeps -1 until it is found to have a row to show.
    m_slot.assign(m_results.size(), -1);
    m_remainingCount = 0;
    m_remainingBytes = 0;
    m_selectedCount = 0;
    m_selectedBytes = 0;
    // The lookups first, on a few threads and in list order; the pass in the chosen order then
    // only gathers. The selection's totals come with them: a second pass would cost as much again.
    enum : std::uint8_t { isSelected = 1, isFound = 2 };
    // One byte per entry, so threads can write neighbouring marks without touching each other's.
    std::vector<std::uint8_t> marks(m_entries.size());
    ParallelFor::run(m_entries.size(), ParallelFor::threads(), [&](std::size_t e) {
        Entry& entry = m_entries[e];
        entry.cleaned = cleaned.contains(entry.path);
        entry.visible = false;
        // The mark stays 0, and the pass below skips the entry by its cleaned flag.
        if (entry.cleaned)
            return;
        const bool found = term.isEmpty() || entry.name.contains(term) || entry.shownPath.contains(term);
        marks[e] = (selected.contains(entry.path) ? isSelected : 0) | (found ? isFound : 0);
    }, 1024);
    for (qsizetype c = 0; c < m_results.size(); ++c) {
        // as_const avoids a detach: m_results may share its data with the caller's list, and a
        // non-const index would copy it.
        JunkCategory shown{std::as_const(m_results)[c].id, {}};
        shown.items.reserve(std::as_const(m_results)[c].items.size());
        qint64 bytes = 0;
        qsizetype ticked = 0;
        for (const qsizetype i : filter.order == Order::size ? m_bySize[c] : m_byName[c]) {
            // The order lists hold positions within the category: with m_first[c] at 3, position 1
            // is entry 4.
            const std::size_t e = std::size_t(m_first[c] + i);
            Entry& entry = m_entries[e];
            if (entry.cleaned)
                continue;
            const JunkItem& item = std::as_const(m_results)[c].items[i];
            ++m_remainingCount;
            m_remainingBytes = saturatingAdd(m_remainingBytes, item.sizeBytes);
            const bool ticks = marks[e] & isSelected;
            if (ticks) {
                ++m_selectedCount;
                m_selectedBytes = saturatingAdd(m_selectedBytes, item.sizeBytes);
            }
            // Comes after the totals on purpose: an item hidden by the search still counts as
            // remaining and, if ticked, as selected.
            if (!(marks[e] & isFound) || (filter.onlySelected && !ticks))
                continue;
            entry.visible = true;
            // The size before the append is the row the item is about to take.
            entry.row = shown.items.size();
            shown.items << item;
            bytes = saturatingAdd(bytes, item.sizeBytes);
            ticked += ticks;
        }
        if (shown.items.isEmpty())
            continue;
        // Visible indices close the gaps: if only categories 0 and 2 have rows, the slots are 0,
        // -1, 1. Taken before the append, like the row.
        m_slot[std::size_t(c)] = m_visible.size();
        m_visible << std::move(shown);
        m_visibleBytes << bytes;
        m_visibleTicked << ticked;
    }
}

// Needs a refilter since the last setResults. The rows stay as they are, so this suits selection
// changes only while unticked items are shown too.
void ReviewView::recount(const QSet<QString>& selected)
{
    m_selectedCount = 0;
    m_selectedBytes = 0;
    std::fill(m_visibleTicked.begin(), m_visibleTicked.end(), 0);
    for (const Entry& entry : m_entries)
        if (!entry.cleaned && selected.contains(entry.path)) {
            ++m_selectedCount;
            m_selectedBytes = saturatingAdd(m_selectedBytes, std::as_const(m_results)[entry.category].items[entry.item].sizeBytes);
            // Hidden entries add to the totals alone. A visible entry's category has a slot other
            // than -1, so the index is valid.
            if (entry.visible)
                ++m_visibleTicked[m_slot[std::size_t(entry.category)]];
        }
}

// `selected` is the state after the tick. A path with no entries changes nothing and gives true.
// On false some entries may already be counted, which does no harm because recount starts again
// from zero.
bool ReviewView::toggled(const QString& path, bool selected)
{
    const int delta = selected ? 1 : -1;
    const auto [first, last] = entriesOf(path);
    // Ticks go by path, so each uncleaned entry with this path moves the totals: unticking a path
    // held by two items of 40 bytes takes 80 off.
    for (auto it = first; it != last; ++it) {
        const Entry& entry = m_entries[std::size_t(*it)];
        if (entry.cleaned)
            continue;
        const qint64 bytes = std::as_const(m_results)[entry.category].items[entry.item].sizeBytes;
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
    // value gives 0 for an index out of range, so such an index returns here before m_visible is
    // read.
    if (ticked == 0)
        return Ticks::none;
    // Measured against the rows shown, not the whole category: with 2 of 5 items found and both
    // ticked, the answer is all.
    return ticked == m_visible[index].items.size() ? Ticks::all : Ticks::some;
}

qsizetype ReviewView::visibleIndexOf(const QString& path) const
{
    const auto [first, last] = entriesOf(path);
    // Entries come in list order, so a path shown in two categories gives the earlier one.
    for (auto it = first; it != last; ++it)
        if (const Entry& entry = m_entries[std::size_t(*it)]; entry.visible)
            return m_slot[std::size_t(entry.category)];
    return -1;
}

qsizetype ReviewView::visibleRowOf(const QString& path, qsizetype index) const
{
    qsizetype row = -1;
    const auto [first, last] = entriesOf(path);
    for (auto it = first; it != last; ++it)
        if (const Entry& entry = m_entries[std::size_t(*it)]; entry.visible && m_slot[std::size_t(entry.category)] == index)
            row = row < 0 ? entry.row : std::min(row, entry.row);
    return row;
}

std::pair<std::vector<qsizetype>::const_iterator, std::vector<qsizetype>::const_iterator> ReviewView::entriesOf(const QString& path) const
{
    // The plain string comparison here must agree with the one m_byPath was sorted by, or the
    // search misses entries. An unknown path gives an empty range, so the callers' loops do not
    // run.
    const auto first = std::lower_bound(m_byPath.begin(), m_byPath.end(), path,
                                        [this](qsizetype e, const QString& p) { return m_entries[std::size_t(e)].path < p; });
    const auto last = std::upper_bound(first, m_byPath.end(), path,
                                       [this](const QString& p, qsizetype e) { return p < m_entries[std::size_t(e)].path; });
    return {first, last};
}

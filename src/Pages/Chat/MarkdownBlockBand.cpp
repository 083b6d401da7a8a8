#include "Pages/Chat/MarkdownBlockBand.h"

#include "Pages/Chat/MarkdownBlockList.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Making views of rows may take every band together at most kMakingMs of each kRenewedMs, so a
// reply arriving faster than it is drawn leaves the window drawing and its timers on time.
constexpr qint64 kMakingMs = 20;
constexpr qint64 kRenewedMs = 50;

class MakingBudget {
public:
    static qint64 left()
    {
        renew();
        return kMakingMs - s_spent;
    }
    static qint64 untilRenewed() { return std::max<qint64>(1, kRenewedMs - s_clock.elapsed()); }
    static void spend(qint64 ms) { s_spent += ms; }

private:
    static void renew()
    {
        if (!s_clock.isValid() || s_clock.elapsed() >= kRenewedMs) {
            s_clock.start();
            s_spent = 0;
        }
    }
    static inline QElapsedTimer s_clock;  // the GUI thread's, as every band is
    static inline qint64 s_spent = 0;
};

}  // namespace

MarkdownBlockBand::MarkdownBlockBand(QObject* parent)
    : QAbstractListModel(parent)
{
    m_tops.assign(1, 0);
    m_topsValid = 1;
}

void MarkdownBlockBand::setBlocks(MarkdownBlockList* blocks)
{
    if (blocks == m_blocks)
        return;
    if (m_blocks)
        disconnect(m_blocks, nullptr, this, nullptr);
    m_blocks = blocks;
    connectBlocks();
    reset();
    Q_EMIT blocksChanged();
}

void MarkdownBlockBand::connectBlocks()
{
    if (!m_blocks)
        return;
    using Model = QAbstractItemModel;
    connect(m_blocks, &Model::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) { if (!parent.isValid()) sourceAboutToRemove(first, last); });
    connect(m_blocks, &Model::rowsRemoved, this,
            [this](const QModelIndex& parent, int first, int last) { if (!parent.isValid()) sourceRemoved(first, last); });
    connect(m_blocks, &Model::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) { if (!parent.isValid()) sourceInserted(first, last); });
    connect(m_blocks, &Model::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
        sourceChanged(from.row(), to.row(), roles);
    });
    connect(m_blocks, &Model::modelReset, this, &MarkdownBlockBand::reset);
    connect(m_blocks, &Model::layoutChanged, this, &MarkdownBlockBand::reset);
    connect(m_blocks, &Model::rowsMoved, this, &MarkdownBlockBand::reset);
    connect(m_blocks, &QObject::destroyed, this, &MarkdownBlockBand::reset);
}

void MarkdownBlockBand::setWidth(qreal width)
{
    if (width == m_width)
        return;
    m_width = width;
    guessAgain(0, m_heights.size());
    Q_EMIT widthChanged();
}

void MarkdownBlockBand::setBand(qreal visibleTop, qreal visibleBottom, qreal margin)
{
    m_bounded = true;
    m_all = false;
    m_visibleTop = visibleTop;
    m_visibleBottom = visibleBottom;
    m_bandTop = visibleTop - margin;
    m_bandBottom = visibleBottom + margin;
    place();
}

void MarkdownBlockBand::showAll()
{
    m_all = true;
    place();
}

void MarkdownBlockBand::measure(int row, qreal height)
{
    if (row < 0 || std::size_t(row) >= m_heights.size() || !std::isfinite(height))
        return;
    const auto at = std::size_t(row);
    // Only a row's first measure replaces a guess; a row laid out again (a new width, a new
    // scheme) moves what is on screen as any scroll view's content does.
    const bool guessed = !m_measured[at];
    m_measured[at] = true;
    const qreal delta = height - m_heights[at];
    if (delta == 0)
        return;
    const bool above = guessed && m_bounded && !m_all && top(at) + m_heights[at] <= m_visibleTop;
    m_heights[at] = height;
    heightsChangedFrom(at);
    if (above) {
        // The scroll view follows the rows it shows; so does the band, until it is set again.
        m_visibleTop += delta;
        m_visibleBottom += delta;
        m_bandTop += delta;
        m_bandBottom += delta;
        Q_EMIT shifted(delta);
    }
}

int MarkdownBlockBand::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_end - m_first);
}

QVariant MarkdownBlockBand::data(const QModelIndex& index, int role) const
{
    if (!m_blocks || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const std::size_t row = m_first + std::size_t(index.row());
    switch (role) {
    case RowRole: return int(row);
    case RowTopRole: return top(row);
    default: return m_blocks->data(m_blocks->index(int(row)), role);
    }
}

QHash<int, QByteArray> MarkdownBlockBand::roleNames() const
{
    QHash<int, QByteArray> names = MarkdownBlockList::roles();
    names.insert(RowRole, "row");
    names.insert(RowTopRole, "rowTop");
    return names;
}

// MARK: - The list's changes

void MarkdownBlockBand::reset()
{
    beginResetModel();
    const int rows = m_blocks ? m_blocks->rowCount() : 0;
    m_heights.clear();
    m_heights.reserve(std::size_t(rows));
    for (int row = 0; row < rows; ++row)
        m_heights.push_back(estimate(row));
    m_measured.assign(std::size_t(rows), false);
    m_tops.assign(m_heights.size() + 1, 0);
    m_topsValid = 1;
    m_first = m_end = 0;
    m_givenTops.clear();
    endResetModel();
    Q_EMIT countChanged();
    placeLater();
}

void MarkdownBlockBand::sourceAboutToRemove(int first, int last)
{
    const std::size_t from = std::max(std::size_t(first), m_first);
    const std::size_t to = std::min(std::size_t(last) + 1, m_end);
    m_removing = 0;
    if (from < to) {
        beginRemoveRows({}, int(from - m_first), int(to - m_first) - 1);
        m_removing = int(to - from);
    }
}

void MarkdownBlockBand::sourceRemoved(int first, int last)
{
    const auto from = std::size_t(first);
    const auto to = std::size_t(last) + 1;
    const std::size_t before = from < m_first ? std::min(to, m_first) - from : 0;
    m_heights.erase(m_heights.begin() + std::ptrdiff_t(from), m_heights.begin() + std::ptrdiff_t(to));
    m_measured.erase(m_measured.begin() + std::ptrdiff_t(from), m_measured.begin() + std::ptrdiff_t(to));
    m_tops.resize(m_heights.size() + 1);
    heightsChangedFrom(from);
    if (m_removing > 0) {
        const auto gone = m_givenTops.begin() + std::ptrdiff_t(std::max(from, m_first) - m_first);
        m_givenTops.erase(gone, gone + m_removing);
        m_end -= std::size_t(m_removing);
    }
    m_first -= before;
    m_end -= before;
    if (std::exchange(m_removing, 0) > 0)
        endRemoveRows();
    if (before > 0)
        sayRowsMoved();
    Q_EMIT countChanged();
}

void MarkdownBlockBand::sourceInserted(int first, int last)
{
    const auto from = std::size_t(first);
    const auto count = std::size_t(last - first + 1);
    std::vector<qreal> guesses;
    guesses.reserve(count);
    for (int row = first; row <= last; ++row)
        guesses.push_back(estimate(row));
    m_heights.insert(m_heights.begin() + std::ptrdiff_t(from), guesses.begin(), guesses.end());
    m_measured.insert(m_measured.begin() + std::ptrdiff_t(from), count, false);
    m_tops.resize(m_heights.size() + 1);
    heightsChangedFrom(from);
    if (from <= m_first) {
        const bool shown = m_end > m_first;
        m_first += count;
        m_end += count;
        if (shown)
            sayRowsMoved();
    } else if (from < m_end) {
        const int at = int(from - m_first);
        beginInsertRows({}, at, at + int(count) - 1);
        m_end += count;
        m_givenTops.insert(m_givenTops.begin() + at, count, 0);
        for (std::size_t row = from; row < from + count; ++row)
            m_givenTops[row - m_first] = top(row);
        endInsertRows();
    }
    Q_EMIT countChanged();
}

void MarkdownBlockBand::sourceChanged(int first, int last, const QList<int>& roles)
{
    guessAgain(std::size_t(first), std::min(std::size_t(last) + 1, m_heights.size()));
    const std::size_t from = std::max(std::size_t(first), m_first);
    const std::size_t to = std::min(std::size_t(last) + 1, m_end);
    if (from < to)
        Q_EMIT dataChanged(index(int(from - m_first)), index(int(to - m_first) - 1), roles);
}

// MARK: - Heights and places

qreal MarkdownBlockBand::estimate(int row) const
{
    return m_blocks ? m_blocks->guessedHeight(row, m_width) : 0;
}

// The rows [from, to) have a new text or width: a row without a view, or not measured yet, is
// guessed again; a row with a view measures itself.
void MarkdownBlockBand::guessAgain(std::size_t from, std::size_t to)
{
    for (std::size_t row = from; row < to; ++row) {
        if (row >= m_first && row < m_end && m_measured[row])
            continue;
        m_heights[row] = estimate(int(row));
        m_measured[row] = false;
    }
    heightsChangedFrom(from);
}

void MarkdownBlockBand::heightsChangedFrom(std::size_t row)
{
    m_topsValid = std::min(m_topsValid, row + 1);
    placeLater();
}

qreal MarkdownBlockBand::top(std::size_t row) const
{
    for (; m_topsValid <= row; ++m_topsValid)
        m_tops[m_topsValid] = m_tops[m_topsValid - 1] + m_heights[m_topsValid - 1];
    return m_tops[row];
}

// The first row whose bottom is below `y`.
std::size_t MarkdownBlockBand::firstEndingAfter(qreal y) const
{
    top(m_heights.size());
    return std::size_t(std::upper_bound(m_tops.begin() + 1, m_tops.end(), y) - (m_tops.begin() + 1));
}

void MarkdownBlockBand::placeLater()
{
    if (m_placeQueued)
        return;
    m_placeQueued = true;
    QMetaObject::invokeMethod(this, &MarkdownBlockBand::place, Qt::QueuedConnection);
}

void MarkdownBlockBand::placeWhenRenewed()
{
    if (m_placeQueued)
        return;
    m_placeQueued = true;
    QTimer::singleShot(MakingBudget::untilRenewed(), this, &MarkdownBlockBand::place);
}

// The rows the band covers: [first, end) of the whole list.
std::pair<std::size_t, std::size_t> MarkdownBlockBand::wantedRows() const
{
    const std::size_t rows = m_heights.size();
    if (m_all)
        return {0, rows};
    if (!m_bounded)
        return {rows, rows};
    const std::size_t first = firstEndingAfter(m_bandTop);
    return {first, std::max(first, firstStartingFrom(m_bandBottom))};
}

// The first row whose top is at or below `y`.
std::size_t MarkdownBlockBand::firstStartingFrom(qreal y) const
{
    top(m_heights.size());
    return std::size_t(std::lower_bound(m_tops.begin(), m_tops.end() - 1, y) - m_tops.begin());
}

// Takes the views of rows out of the band and gives views to the rows in it, the ones on screen
// first and from the bottom of the screen up, where a reply grows, as far as the budget for
// making them goes: a band that jumped far (a reply arriving faster than it is drawn) gets its
// rows a little later, unless it moves on first. Then moves the rows whose tops changed.
void MarkdownBlockBand::place()
{
    m_placeQueued = false;
    const auto [first, end] = wantedRows();
    if (first >= m_end || end <= m_first) {
        if (m_end > m_first)
            removeShown(m_first, m_end);
        // The row at the bottom of the screen comes first.
        const std::size_t seed = std::clamp(firstStartingFrom(m_visibleBottom), first + 1, std::max(first + 1, end)) - 1;
        m_first = m_end = std::min(seed, end);
    } else {
        if (end < m_end)
            removeShown(end, m_end);
        if (first > m_first)
            removeShown(m_first, first);
    }
    while (m_first > first || m_end < end) {
        if (!m_all && MakingBudget::left() <= 0) {
            placeWhenRenewed();
            break;
        }
        QElapsedTimer clock;
        clock.start();
        const bool belowOnScreen = m_end < end && top(m_end) < m_visibleBottom;
        const bool aboveOnScreen = m_first > first && top(m_first) > m_visibleTop;
        showRow(belowOnScreen || (!aboveOnScreen && m_end < end) ? m_end : m_first - 1);
        MakingBudget::spend(clock.elapsed());
    }
    sayTopsMoved();
    if (const qreal height = top(m_heights.size()); height != m_shownHeight) {
        m_shownHeight = height;
        Q_EMIT contentHeightChanged();
    }
}

void MarkdownBlockBand::removeShown(std::size_t from, std::size_t to)
{
    beginRemoveRows({}, int(from - m_first), int(to - m_first) - 1);
    m_givenTops.erase(m_givenTops.begin() + std::ptrdiff_t(from - m_first), m_givenTops.begin() + std::ptrdiff_t(to - m_first));
    if (from == m_first)
        m_first = to;
    else
        m_end = from;
    endRemoveRows();
}

// The row just before or just after the ones shown.
void MarkdownBlockBand::showRow(std::size_t row)
{
    if (m_end == m_first)
        m_first = m_end = row;
    const bool before = row + 1 == m_first;
    const int at = before ? 0 : int(m_end - m_first);
    beginInsertRows({}, at, at);
    m_givenTops.insert(m_givenTops.begin() + at, top(row));
    if (before)
        m_first = row;
    else
        m_end = row + 1;
    endInsertRows();
}

void MarkdownBlockBand::sayTopsMoved()
{
    std::size_t moved = m_end;
    std::size_t movedEnd = m_first;
    for (std::size_t row = m_first; row < m_end; ++row) {
        if (m_givenTops[row - m_first] != top(row)) {
            m_givenTops[row - m_first] = top(row);
            moved = std::min(moved, row);
            movedEnd = row + 1;
        }
    }
    if (moved < movedEnd)
        Q_EMIT dataChanged(index(int(moved - m_first)), index(int(movedEnd - m_first) - 1), {RowTopRole});
}

// Rows came or went before the band: the rows in it have new numbers and places.
void MarkdownBlockBand::sayRowsMoved()
{
    for (std::size_t row = m_first; row < m_end; ++row)
        m_givenTops[row - m_first] = top(row);
    Q_EMIT dataChanged(index(0), index(int(m_end - m_first) - 1), {RowRole, RowTopRole});
}

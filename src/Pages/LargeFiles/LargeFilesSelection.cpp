#include "Pages/LargeFiles/LargeFilesSelection.h"

#include <algorithm>

// Keeps a set of selected ids and an optional anchor in step as clicks arrive. Single-file clicks
// and selectAll set the anchor, and extendTo measures its range from it. Pruning and removing
// shrink only the set, so the anchor can name an unselected file.
void LargeFilesSelection::toggle(const QString& id)
{
    // QSet::remove returns false for an absent id, so one call both tests and deselects.
    if (!m_ids.remove(id))
        m_ids.insert(id);
    m_anchor = id;
}

void LargeFilesSelection::selectOnly(const QString& id)
{
    if (m_ids.size() == 1 && m_ids.contains(id)) {
        m_ids.clear();
        m_anchor.reset();
        return;
    }
    m_ids = {id};
    m_anchor = id;
}

void LargeFilesSelection::extendTo(const QString& id, const QStringList& visible)
{
    const qsizetype to = visible.indexOf(id);
    const qsizetype from = m_anchor ? visible.indexOf(*m_anchor) : -1;
    if (from < 0 || to < 0) {
        selectOnly(id);
        return;
    }
    // Works in both directions and keeps earlier picks: anchor 4 and file 2 add rows 2 to 4.
    for (qsizetype i = std::min(from, to); i <= std::max(from, to); ++i)
        m_ids.insert(visible[i]);
}

void LargeFilesSelection::selectAll(const QStringList& visible)
{
    m_ids = QSet<QString>(visible.begin(), visible.end());
    m_anchor = visible.isEmpty() ? std::nullopt : std::optional(visible.first());
}

void LargeFilesSelection::clear()
{
    m_ids.clear();
    m_anchor.reset();
}

bool LargeFilesSelection::prune(const QStringList& visible)
{
    const QSet<QString> shown(visible.begin(), visible.end());
    // A subset test, so an empty selection counts as unchanged.
    if (shown.contains(m_ids))
        return false;
    m_ids.intersect(shown);
    return true;
}

bool LargeFilesSelection::remove(const QSet<QString>& ids)
{
    if (!m_ids.intersects(ids))
        return false;
    m_ids.subtract(ids);
    return true;
}

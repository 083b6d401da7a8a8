// Review of the junk found: the filtered and sorted view, the selection and protected locations.

#include "State/AppState.h"

#include "Models/L10n.h"
#include "Platform/Defaults.h"
#include "Platform/StandardPath.h"
#include "Services/Cleanup/ExclusionStore.h"
#include "Services/Cleanup/JunkPresentation.h"
#include "Services/FS.h"

#include <algorithm>

namespace {

// Unlike StandardPath::isAtOrUnder, the root covers nothing: it is never a protected location.
bool isTargetOrBelow(const QString& path, const QString& target)
{
    // For the target "/a/b" the added slash lets "/a/b/c" match but keeps "/a/bc" out.
    return path == target || path.startsWith(target + QLatin1Char('/'));
}

// The first ticks and restoreDefaultSelection both pass this set to ReviewView::remainingPaths, so
// a restored selection follows the same rule as a fresh one.
QSet<QString> untickedCategories(const QList<JunkCategory>& categories)
{
    QSet<QString> unticked;
    for (const JunkCategory& category : categories)
        if (JunkPresentation::forSection(category.id).startsUnticked)
            unticked.insert(category.id);
    return unticked;
}

}  // namespace

// No filtering happens here: followReviewInputs ties queryChanged to refilterReview, which
// rebuilds the lists.
void AppState::setQuery(const QString& query) { assign(m_query, query, &AppState::queryChanged); }

void AppState::setSortKey(SortKey key) { assign(m_sortKey, key, &AppState::sortKeyChanged); }

void AppState::setOnlySelected(bool only) { assign(m_onlySelected, only, &AppState::onlySelectedChanged); }

// The focus is no part of the filter, so its signal is not tied to a rebuild of m_review.
void AppState::setFocusedCategory(const std::optional<QString>& id)
{
    assign(m_focusedCategory, id, &AppState::focusedCategoryChanged);
}

// Items are matched by path and keep their list order; two items with the same path leave together
// once it is cleaned.
QList<JunkItem> AppState::remainingItems(const JunkCategory& category) const
{
    QList<JunkItem> items;
    for (const JunkItem& item : category.items)
        if (!m_cleaned.contains(item.path.path()))
            items << item;
    return items;
}

// Works on the scan's results, not on the filtered view: a search hides nothing here. A category
// whose items are all cleaned is dropped.
QList<JunkCategory> AppState::remainingResults() const
{
    QList<JunkCategory> remaining;
    for (const JunkCategory& category : m_scanResults)
        if (QList<JunkItem> items = remainingItems(category); !items.isEmpty())
            remaining.append({category.id, std::move(items)});
    return remaining;
}

// Connected before anyone else hears the store, so every listener reads the lists up to date.
void AppState::followReviewInputs()
{
    connect(this, &AppState::scanResultsChanged, this, [this] {
        // A worker's view is taken as it is unless the cleaned items or the filter changed meanwhile.
        auto start = std::exchange(m_reviewStart, std::nullopt);
        // The worker's copies of the cleaned items and the filter were taken when it started. A
        // query typed while it sorted makes them differ, and the lists are then built here
        // instead. The exchange above empties m_reviewStart, so a view serves one change of the
        // results at most.
        if (start && start->cleaned == m_cleaned && start->filter == reviewFilter()) {
            m_review = std::move(start->view);
            Q_EMIT reviewChanged();
            return;
        }
        m_review.setResults(m_scanResults);
        refilterReview();
    });
    for (const auto signal : {&AppState::cleanedChanged, &AppState::queryChanged, &AppState::sortKeyChanged, &AppState::onlySelectedChanged})
        connect(this, signal, this, &AppState::refilterReview);
    // A tick changes no order and usually no row, so it gets a cheaper path than the signals
    // above.
    connect(this, &AppState::selectedChanged, this, &AppState::recountReview);
}

// Works from its arguments alone and reads no state of the store, so prepareReview can call it on
// a worker. The cleaned items and the filter travel with the view for the later comparison.
AppState::ReviewStart AppState::makeReviewStart(const QList<JunkCategory>& categories, const QSet<QString>& cleaned,
                                                const ReviewView::Filter& filter)
{
    ReviewStart start{{}, {}, cleaned, filter};
    // setResults must come first: refilter needs both the entries it builds and the ticks it
    // returns.
    start.selection = start.view.setResults(categories, cleaned, untickedCategories(categories));
    start.view.refilter(cleaned, start.selection, filter);
    return start;
}

// From the review's own paths: no item's path is made again.
void AppState::restoreDefaultSelection()
{
    assign(m_selected, m_review.remainingPaths(m_cleaned, untickedCategories(m_scanResults)), &AppState::selectedChanged);
}

ReviewView::Filter AppState::reviewFilter() const
{
    return {m_query, m_sortKey == SortKey::size ? ReviewView::Order::size : ReviewView::Order::name, m_onlySelected};
}

void AppState::refilterReview()
{
    m_review.refilter(m_cleaned, m_selected, reviewFilter());
    Q_EMIT reviewChanged();
}

void AppState::recountReview()
{
    // toggle sets the flag when the view has already followed the tick. It is cleared on reading,
    // so the next change of the selection is counted again.
    if (std::exchange(m_tickCounted, false))
        return;
    // While only ticked items are shown, a tick adds or removes rows, so counting is not enough.
    // The plain recount leaves the rows alone and emits no reviewChanged.
    if (m_onlySelected)
        refilterReview();
    else
        m_review.recount(m_selected);
}

QList<JunkItem> AppState::allRemainingItems() const { return allItems(remainingResults()); }

// Starts from the remaining items, so a cleaned path still in m_selected is left out, while a
// ticked item hidden by the search is included.
QList<JunkItem> AppState::selectedItems() const
{
    QList<JunkItem> items = allRemainingItems();
    items.removeIf([&](const JunkItem& item) { return !m_selected.contains(item.path.path()); });
    return items;
}

AppState::SelectionState AppState::selectionState(const JunkCategory& category) const
{
    const QList<JunkItem> items = remainingItems(category);
    const auto ticked = std::count_if(items.begin(), items.end(),
                                      [&](const JunkItem& item) { return m_selected.contains(item.path.path()); });
    // Tested first so that a category with nothing left gives none; 0 of 0 would otherwise pass as
    // all. With three items left, two ticked give some.
    if (ticked == 0)
        return SelectionState::none;
    return ticked == items.size() ? SelectionState::all : SelectionState::some;
}

// In place: a copy of a selection of 100,000 paths would cost more than everything else a tick does.
void AppState::toggle(const QString& path)
{
    // remove returns true when the path was there, so a missing path means the item is now being
    // ticked.
    const bool ticked = !m_selected.remove(path);
    if (ticked)
        m_selected.insert(path);
    // Set before the signals, as recountReview reads it during selectedChanged. With only ticked
    // items shown the view is not asked, because that listener filters again anyway.
    m_tickCounted = !m_onlySelected && m_review.toggled(path, ticked);
    Q_EMIT itemToggled(path);
    Q_EMIT selectedChanged();
}

void AppState::toggleCategory(const JunkCategory& category)
{
    const QList<JunkItem> items = remainingItems(category);
    if (items.isEmpty())
        return;
    // A partly ticked category becomes fully ticked; only a fully ticked one is cleared. Items
    // hidden by the search change too.
    const bool allTicked = selectionState(category) == SelectionState::all;
    // Changed in a copy and assigned once, so the listeners count once for the category instead of
    // once per item.
    QSet<QString> selection = m_selected;
    for (const JunkItem& item : items) {
        if (allTicked)
            selection.remove(item.path.path());
        else
            selection.insert(item.path.path());
    }
    assign(m_selected, std::move(selection), &AppState::selectedChanged);
}

void AppState::excludeLocation(const QUrl& location)
{
    setExcludedPaths(ExclusionStore::add(location, *Defaults::standard()));
    // Posts m_excludedPaths, so it has to follow the assignment above.
    publishExclusions();

    const QString target = StandardPath::of(location.path());
    QList<JunkCategory> results;
    for (const JunkCategory& category : m_scanResults) {
        JunkCategory kept{category.id, {}};
        for (const JunkItem& item : category.items)
            if (!isTargetOrBelow(item.path.path(), target))
                kept.items << item;
        // A category emptied by the new protection leaves the results altogether.
        if (!kept.items.isEmpty())
            results << std::move(kept);
    }
    assign(m_scanResults, std::move(results), &AppState::scanResultsChanged);
    QSet<QString> selection = m_selected;
    // The same test as for the items, so no path dropped from the results stays ticked.
    selection.removeIf([&](const QString& path) { return isTargetOrBelow(path, target); });
    assign(m_selected, std::move(selection), &AppState::selectedChanged);

    persistScanState();
    toast(L10n::format("Protected %1$@", FS::displayPath(target)), QStringLiteral("lock.fill"));
}

void AppState::setExcludedPaths(const QStringList& paths)
{
    assign(m_excludedPaths, paths, &AppState::excludedPathsChanged);
}

// The next scan syncs the whole list again before the engine runs, should one sync fail.
void AppState::publishExclusions() { m_whitelistSync.post(m_excludedPaths); }

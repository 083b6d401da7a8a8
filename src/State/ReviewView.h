#pragma once

#include "Models/JunkCategory.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

// The review's derived lists kept as state. The scan's items are sorted in both orders once, when
// the results arrive; a change of the search, the order or the cleaned items filters again
// without sorting; a tick moves the totals and one category's count. Reads never copy or sort.
// A plain value: a worker can make one and hand it over. Making one spreads over a few threads.
class ReviewView {
public:
    enum class Order { size, name };
    enum class Ticks { none, some, all };

    struct Filter {
        QString query;  // as typed
        Order order = Order::size;
        bool onlySelected = false;
        bool operator==(const Filter&) const = default;
    };

    void setResults(const QList<JunkCategory>& results);
    // The same, giving the first ticks (see remainingPaths), made side by side with the orders.
    QSet<QString> setResults(const QList<JunkCategory>& results, const QSet<QString>& cleaned, const QSet<QString>& exceptCategories);
    // The paths of the items not cleaned, except those of the categories named: the first ticks.
    QSet<QString> remainingPaths(const QSet<QString>& cleaned, const QSet<QString>& exceptCategories) const;
    void refilter(const QSet<QString>& cleaned, const QSet<QString>& selected, const Filter& filter);
    // After any change of the selection; `toggled` answers a single tick without a pass.
    void recount(const QSet<QString>& selected);
    // False when the totals cannot follow by themselves (the caller recounts).
    bool toggled(const QString& path, bool selected);

    // The categories with their remaining items that pass the filter, in the chosen order.
    const QList<JunkCategory>& visible() const { return m_visible; }
    qint64 visibleBytes(qsizetype index) const { return m_visibleBytes.value(index); }
    Ticks visibleTicks(qsizetype index) const;
    // The index in `visible` of the category showing the path, or -1.
    qsizetype visibleIndexOf(const QString& path) const;
    // The path's first row among the items `visible` shows of a category, or -1.
    qsizetype visibleRowOf(const QString& path, qsizetype index) const;

    qsizetype remainingCount() const { return m_remainingCount; }
    qint64 remainingBytes() const { return m_remainingBytes; }
    qsizetype selectedCount() const { return m_selectedCount; }
    qint64 selectedBytes() const { return m_selectedBytes; }

private:
    struct Entry {
        qsizetype category;
        qsizetype item;
        QString path;
        QString name;   // lower case, as the search compares
        QString shownPath;  // lower case
        bool cleaned = false;
        bool visible = false;
        qsizetype row = 0;  // in its visible category, when visible
    };

    // `alongside` runs beside the sorts, once the entries are made.
    void takeResults(const QList<JunkCategory>& results, const std::function<void()>& alongside);
    // The entries of a path, in list order.
    std::pair<std::vector<qsizetype>::const_iterator, std::vector<qsizetype>::const_iterator> entriesOf(const QString& path) const;

    QList<JunkCategory> m_results;
    std::vector<Entry> m_entries;                    // every item, in list order
    std::vector<qsizetype> m_first;                  // index of each category's first entry
    std::vector<std::vector<qsizetype>> m_bySize;    // per category: its items, largest first
    std::vector<std::vector<qsizetype>> m_byName;    // per category: its items by name
    std::vector<qsizetype> m_byPath;                 // every entry, by path, then list order
    std::vector<qsizetype> m_slot;                   // per category: its index in m_visible, or -1

    QList<JunkCategory> m_visible;
    QList<qint64> m_visibleBytes;
    QList<qsizetype> m_visibleTicked;
    qsizetype m_remainingCount = 0;
    qint64 m_remainingBytes = 0;
    qsizetype m_selectedCount = 0;
    qint64 m_selectedBytes = 0;
};

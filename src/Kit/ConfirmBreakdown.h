#pragma once

#include "Formatters/Formatters.h"
#include "Models/JunkItem.h"
#include "Models/L10n.h"

#include <QList>
#include <QStringList>
#include <algorithm>

// The "What" line of a confirmation: the items grouped by a key, one line per group with its
// label, count and total size ("Movie — 2 items, 3.1 GB"), the largest total first and equal
// totals in the order of first appearance.
namespace ConfirmBreakdown {

template <typename Item, typename KeyOf, typename LabelOf, typename BytesOf>
QString lines(const QList<Item>& items, KeyOf keyOf, LabelOf labelOf, BytesOf bytesOf)
{
    using Key = decltype(keyOf(items.first()));
    struct Group {
        Key key;
        qint64 count = 0;
        qint64 bytes = 0;
    };
    QList<Group> groups;
    for (const Item& item : items) {
        const Key key = keyOf(item);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.key == key; });
        if (group == groups.end())
            group = groups.insert(groups.end(), Group{.key = key});
        group->count += 1;
        group->bytes = saturatingAdd(group->bytes, bytesOf(item));
    }
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.bytes > b.bytes; });
    QStringList text;
    for (const Group& group : groups)
        text << L10n::formatPlural("%1$@ — %2$lld items, %3$@", group.count, labelOf(group.key), group.count,
                                   Formatters::bytes(group.bytes, 1));
    return text.join(QLatin1Char('\n'));
}

}  // namespace ConfirmBreakdown

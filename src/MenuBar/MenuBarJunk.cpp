/*
 * Sorts scan results into what the panel lists and what it merely counts as held back. A single
 * pass over the sections fills the per-tab lists, the held-back totals and the listed rows, and
 * the rows are sorted once at the end. The queries below work from those stored lists, so they
 * depend on from having filled them.
 */
#include "MenuBar/MenuBarJunk.h"

#include "Services/Cleanup/JunkPresentation.h"
#include "Services/FS.h"

#include <algorithm>

namespace {

// The cleaned set holds bare paths, not the prefixed row ids.
bool remains(const JunkItem& item, const QSet<QString>& cleaned)
{
    return item.sizeBytes >= 1 && !cleaned.contains(item.path.path());
}

// The id is the prefix plus the raw path, which lets pathOf recover the path later.
MBCleanupItem rowFor(const JunkItem& item, const JunkCategory& section, TkIcon icon)
{
    const QString path = item.path.path();
    return {QString(MBCleanupItem::idPrefix) + path, item.name, FS::displayPath(path), item.sizeBytes, icon,
            CleanupTabs::forSection(section.id)};
}

}  // namespace

MenuBarJunk MenuBarJunk::from(const QList<JunkCategory>& results, const QSet<QString>& cleaned)
{
    MenuBarJunk junk;
    for (const JunkCategory& section : results) {
        const JunkPresentation presentation = JunkPresentation::forSection(section.id);
        auto& tabItems = junk.scannedByTab[size_t(CleanupTabs::forSection(section.id))];
        for (const JunkItem& item : section.items) {
            // Counted before the size check: uncleaned items of 0, 5 and 10 bytes give a count of
            // 3 and 15 bytes, though two of them reach tabItems.
            if (presentation.startsUnticked && !cleaned.contains(item.path.path())) {
                ++junk.heldBackCount;
                junk.heldBackBytes = saturatingAdd(junk.heldBackBytes, item.sizeBytes);
            }
            if (!remains(item, cleaned))
                continue;
            tabItems << item;
            if (!presentation.startsUnticked)
                junk.allItems << rowFor(item, section, presentation.icon);
        }
    }
    std::stable_sort(junk.allItems.begin(), junk.allItems.end(),
                     [](const MBCleanupItem& a, const MBCleanupItem& b) { return a.bytes > b.bytes; });
    return junk;
}

QList<CleanupTab> MenuBarJunk::availableTabs() const
{
    QList<CleanupTab> tabs;
    for (CleanupTab tab : allCases<CleanupTab>())
        if (!scannedByTab[size_t(tab)].isEmpty())
            tabs << tab;
    return tabs;
}

QList<MBCleanupItem> MenuBarJunk::itemsFor(CleanupTab tab) const
{
    QList<MBCleanupItem> items;
    for (const MBCleanupItem& item : allItems)
        if (item.tab == tab)
            items << item;
    return items;
}

QList<JunkItem> MenuBarJunk::heldBackItems(CleanupTab tab) const
{
    // Held back is worked out as the tab's remaining paths minus its listed paths, so a path that
    // is also listed is left out.
    QSet<QString> listed;
    for (const MBCleanupItem& item : itemsFor(tab))
        listed.insert(*MBCleanupItem::pathOf(item.id));
    QList<JunkItem> items;
    for (const JunkItem& item : scannedByTab[size_t(tab)])
        if (!listed.contains(item.path.path()))
            items << item;
    return items;
}

QStringList MenuBarJunk::ids() const
{
    QStringList ids;
    for (const MBCleanupItem& item : allItems)
        ids << item.id;
    return ids;
}

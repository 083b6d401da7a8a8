#pragma once

#include "MenuBar/MBCleanupItem.h"
#include "Models/JunkCategory.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <array>

// What the panel makes of the last scan: the rows it lists (items of the sections the cleanup
// page preselects), every remaining item by tab, and the items held back for review on the
// cleanup page. "Remaining": not cleaned since the scan and at least 1 byte. Rebuilt from the
// store's results and cleaned paths whenever either changes.
struct MenuBarJunk {
    QList<MBCleanupItem> allItems;  // largest first; equal sizes in scan order
    std::array<QList<JunkItem>, 2> scannedByTab;  // by CleanupTab, in scan order
    qsizetype heldBackCount = 0;    // items of start-unticked sections not cleaned, whatever their size
    qint64 heldBackBytes = 0;

    static MenuBarJunk from(const QList<JunkCategory>& results, const QSet<QString>& cleaned);

    // The tabs with any remaining item, listed or held back; System before Developer.
    QList<CleanupTab> availableTabs() const;
    QList<MBCleanupItem> itemsFor(CleanupTab tab) const;
    // The remaining items of a tab that are not listed.
    QList<JunkItem> heldBackItems(CleanupTab tab) const;
    QStringList ids() const;
};

/*
 * Strips the prefix from an item id, so "junk:/tmp/a" gives "/tmp/a" and a bare "junk:" an empty
 * path.
 */
#include "MenuBar/MBCleanupItem.h"

std::optional<QString> MBCleanupItem::pathOf(const QString& id)
{
    if (!id.startsWith(idPrefix))
        return std::nullopt;
    return id.mid(idPrefix.size());
}

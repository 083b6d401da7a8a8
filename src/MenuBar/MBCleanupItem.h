#pragma once

#include "MenuBar/CleanupTab.h"
#include "Models/TkIcon.h"

#include <QString>
#include <optional>
#include <QtGlobal>

// One row of the panel's list: a junk item of a preselected section.
struct MBCleanupItem {
    QString id;        // "junk:" and the item's file-system path
    QString label;     // the item's name
    QString subtitle;  // its path with the home folder as "~"
    qint64 bytes = 0;
    TkIcon icon = TkIcon::folder;  // its section's icon
    CleanupTab tab = CleanupTab::userJunk;

    bool operator==(const MBCleanupItem&) const = default;

    static constexpr QLatin1StringView idPrefix{"junk:"};
    // The path an identifier names, or nothing when it is not an item identifier.
    static std::optional<QString> pathOf(const QString& id);
};

#pragma once

#include "Models/Enums.h"

#include <QList>
#include <QString>

// The buttons of the navigation rail, in order; labels in the current UI language. The
// applications page has no button; Settings sits apart at the bottom.
namespace SidebarItems {

struct Item {
    Page page;
    QString label;
    QString symbol;
    bool operator==(const Item&) const = default;
};

QList<Item> navItems();
Item settingsItem();

}  // namespace SidebarItems

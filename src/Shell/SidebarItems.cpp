/*
 * Lists the navigation buttons by pairing each page with a translated label and a symbol name. The
 * labels are looked up during the call and stored as plain strings, so a caller has to fetch the
 * items again after a language change.
 */
#include "Shell/SidebarItems.h"

#include "Models/L10n.h"

namespace SidebarItems {

QList<Item> navItems()
{
    return {
        {Page::dashboard, L10n::tr("Quick Care"), QStringLiteral("gauge")},
        {Page::cleanup, L10n::tr("Cleanup"), QStringLiteral("archivebox")},
        {Page::files, L10n::tr("Large Files"), QStringLiteral("folder")},
        {Page::dev, L10n::tr("Developer Tools"), QStringLiteral("chevron.left.forwardslash.chevron.right")},
        {Page::analyze, L10n::tr("Storage Atlas"), QStringLiteral("square.3.layers.3d")},
        {Page::activity, L10n::tr("My Activity"), QStringLiteral("list.bullet")},
        {Page::aiChat, L10n::tr("Assistant"), QStringLiteral("staroflife.fill")},
    };
}

Item settingsItem() { return {Page::settings, L10n::tr("Settings"), QStringLiteral("gearshape")}; }

}  // namespace SidebarItems

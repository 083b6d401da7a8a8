/*
 * Gives each tab its label and symbol and sorts junk sections into the tabs.
 */
#include "MenuBar/CleanupTab.h"

#include "Models/L10n.h"

#include <QSet>

namespace CleanupTabs {

QString label(CleanupTab tab)
{
    return tab == CleanupTab::userJunk ? L10n::tr("System") : L10n::tr("Developer");
}

QString symbol(CleanupTab tab)
{
    return tab == CleanupTab::userJunk ? QStringLiteral("trash")
                                       : QStringLiteral("chevron.left.forwardslash.chevron.right");
}

CleanupTab forSection(const QString& sectionId)
{
    // Ids are matched exactly, case included, so a developer section under a new or renamed id
    // lands in the system tab until it is added here.
    static const QSet<QString> devCategories{QStringLiteral("Developer tools"), QStringLiteral("Project artifacts")};
    return devCategories.contains(sectionId) ? CleanupTab::devCaches : CleanupTab::userJunk;
}

}  // namespace CleanupTabs

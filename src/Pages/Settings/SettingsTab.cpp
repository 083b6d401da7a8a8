/*
 * Maps a settings tab to its translated title and to the name of its symbol through two
 * independent switches over the same enum.
 */
#include "Pages/Settings/SettingsTab.h"

#include "Models/L10n.h"

QString label(SettingsTab tab)
{
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a tab is added; a value outside the enum gets an empty string.
    switch (tab) {
    case SettingsTab::general: return L10n::tr("General");
    case SettingsTab::quickCare: return L10n::tr("Quick Care");
    case SettingsTab::notifications: return L10n::tr("Notifications");
    case SettingsTab::diskAccess: return L10n::tr("Disk Access");
    case SettingsTab::ai: return L10n::tr("AI");
    case SettingsTab::about: return L10n::tr("About");
    }
    return {};
}

QString symbol(SettingsTab tab)
{
    switch (tab) {
    case SettingsTab::general: return QStringLiteral("gearshape");
    case SettingsTab::quickCare: return QStringLiteral("scanner");
    case SettingsTab::notifications: return QStringLiteral("bell");
    case SettingsTab::diskAccess: return QStringLiteral("externaldrive");
    case SettingsTab::ai: return QStringLiteral("staroflife.fill");
    case SettingsTab::about: return QStringLiteral("info.circle");
    }
    return {};
}

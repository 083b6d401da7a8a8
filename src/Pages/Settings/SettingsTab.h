#pragma once

#include "Models/EnumCoding.h"

#include <QObject>
#include <QString>

// The tabs of the settings page, in tab-bar order; the raw value names each in views and tests.
namespace SettingsTabs {
Q_NAMESPACE
enum class SettingsTab { general, quickCare, notifications, diskAccess, ai, about };
Q_ENUM_NS(SettingsTab)
}  // namespace SettingsTabs
using SettingsTabs::SettingsTab;

template <>
struct EnumNames<SettingsTab> {
    static constexpr std::array table{
        std::pair{SettingsTab::general, "general"},   std::pair{SettingsTab::quickCare, "quickCare"},
        std::pair{SettingsTab::notifications, "notifications"}, std::pair{SettingsTab::diskAccess, "diskAccess"},
        std::pair{SettingsTab::ai, "ai"},             std::pair{SettingsTab::about, "about"},
    };
};

// The tab's name in the UI language.
QString label(SettingsTab tab);
// The symbol its tab button shows.
QString symbol(SettingsTab tab);

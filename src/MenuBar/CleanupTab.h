#pragma once

#include "Models/EnumCoding.h"

#include <QString>

// The two tabs of the panel's list: system junk and developer caches.
enum class CleanupTab { userJunk, devCaches };

template <>
struct EnumNames<CleanupTab> {
    static constexpr std::array<std::pair<CleanupTab, const char*>, 2> table{{
        {CleanupTab::userJunk, "user"},
        {CleanupTab::devCaches, "dev"},
    }};
};

namespace CleanupTabs {

// The tab's name in the UI language.
QString label(CleanupTab tab);
// The system symbol of its tab-bar button.
QString symbol(CleanupTab tab);
// The tab a junk section's items go to: the developer sections, or every other one.
CleanupTab forSection(const QString& sectionId);

}  // namespace CleanupTabs

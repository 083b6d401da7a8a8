#pragma once

#include <QStringList>
#include <string_view>

// The fixed name tables of the project scan, beside `DevProjectsService::stacks()`. Every test of
// a name against them is exact and case-sensitive.
namespace DevProjectsTables {

// A marker of any ecosystem.
bool isMarker(std::string_view name);
// A folder the walk never enters or examines (version control, dependencies, build output, …).
bool isNeverDescend(std::string_view name);
// A volume's Trash folder by its name: ".Trash" and ".Trash-<uid>".
bool isTrashFolder(std::string_view name);
// Top-level folders of the home folder that are never roots.
const QStringList& excludedHomeTop();
// Root names that come first, in this order.
const QStringList& preferredRoots();

}  // namespace DevProjectsTables

#pragma once

#include <QStringList>

// Whether the program may read the user's files. Linux has no Full Disk Access gate: what could
// stand in the way is the home folder itself being unreadable, so that is what is probed.
namespace PermissionsService {

// The locations tried, in order.
QStringList probePaths();
// True as soon as one probe path is readable by this process; a missing one is not. Cheap;
// any thread.
bool hasFullDiskAccess();
// There is no such settings pane to open here; the call is only logged.
void openFullDiskAccessSettings();

}  // namespace PermissionsService

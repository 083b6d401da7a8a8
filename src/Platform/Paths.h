#pragma once

#include <QString>
#include <QStringList>

// Every folder the program takes from the operating system. Each call reads the environment
// afresh, so a test that points HOME and XDG_* elsewhere is followed at once.
namespace Paths {

QString home();
QString dataHome();    // $XDG_DATA_HOME, else ~/.local/share
QString configHome();  // $XDG_CONFIG_HOME, else ~/.config
QString cacheHome();   // $XDG_CACHE_HOME, else ~/.cache
QString stateHome();   // $XDG_STATE_HOME, else ~/.local/state
QString runtimeDir();  // $XDG_RUNTIME_DIR, else a per-user folder in the temp folder

QString dataFolder();    // the program's own data folder: dataHome()/brimlet
QString configFolder();  // the program's own settings folder: configHome()/brimlet
QString trashFolder();   // the home Trash: dataHome()/Trash
QString resources();     // $BRIMLET_RESOURCES, else the resources folder beside the binary

// Where applications are installed on this system beside the system itself: /opt, the system's
// and the user's Flatpak applications, the Snap packages and ~/Applications. What the
// distribution installs lives in /usr with the system and is counted as the system.
QStringList applicationFolders();

}  // namespace Paths

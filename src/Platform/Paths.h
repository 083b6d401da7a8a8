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
// The read-only data (catalogues, the packed engine, logos): $BRIMLET_RESOURCES, else
// resourcesFor(the running program's folder).
QString resources();
// The resources folder beside a program in a build tree, else the installed data folder
// (../share/brimlet from the program's bin folder). Never a path of the build that made it.
QString resourcesFor(const QString& folder);

// Where applications are installed on this system beside the system itself: /opt, the system's
// and the user's Flatpak applications, the Snap packages and ~/Applications. What the
// distribution installs lives in /usr with the system and is counted as the system.
QStringList applicationFolders();

}  // namespace Paths

#pragma once

#include <QStringList>

// The user's XDG user folders (Desktop, Documents, Downloads, Music, Pictures, Public, Templates,
// Videos, in whatever language) from $XDG_CONFIG_HOME/user-dirs.dirs. A folder set to the home
// folder itself means "not used" there, so it is left out; so is anything not absolute.
namespace UserDirs {

QStringList folders();

}  // namespace UserDirs

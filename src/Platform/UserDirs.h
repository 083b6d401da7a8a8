#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The user's XDG user folders (Desktop, Documents, Downloads, Music, Pictures, Public, Templates,
// Videos, in whatever language) from $XDG_CONFIG_HOME/user-dirs.dirs.
namespace UserDirs {

// Every folder set there. A folder set to the home folder itself means "not used", so it is left
// out; so is anything not absolute.
QStringList folders();

// The folder set for one key (the NAME of XDG_NAME_DIR: "DOCUMENTS", "VIDEOS", …), as written,
// so a folder that is "not used" comes back as the home folder; nothing when the file does not
// set the key or sets it to a relative path.
std::optional<QString> folder(const QString& key);

}  // namespace UserDirs

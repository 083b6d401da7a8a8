#pragma once

#include <QString>
#include <QStringList>

// Where the picture of an application comes from: the icon file its bundle names, else the icon
// of the desktop's theme named after the application. Reads files: call it off the GUI thread.
namespace AppIconSource {

// The folders icon themes and loose pixmaps are looked up under, most important first:
// $XDG_DATA_HOME, then each of $XDG_DATA_DIRS (default /usr/local/share:/usr/share).
QStringList dataFolders();

// The bundle's own icon file, Contents/Resources/<CFBundleIconFile> (".icns" added when the name
// has no suffix); empty when the bundle names none, the name leaves the folder or the file is missing.
QString bundleIcon(const QString& bundlePath);

// The names the theme may know an application by: its bundle identifier, its file name without
// ".app" as it is and in lower case, and its name in lower case, the last two with blanks as
// hyphens; for a plain file (not a folder) then the icons of its kind. No repeats, none empty.
QStringList themeNames(const QString& path, const QString& name);

// The file of the first of `names` in the icon theme `theme`, then in "hicolor", then among the
// loose pixmaps, looked up under `folders`; of a theme's sizes the one nearest `pixelSize`.
QString themeIcon(const QStringList& names, const QString& theme, int pixelSize, const QStringList& folders);

// The icon file for `path` (a bundle or any file) shown as `name`: bundleIcon(), else themeIcon()
// over dataFolders(); empty when there is none or nothing exists at `path`.
QString locate(const QString& path, const QString& name, const QString& theme, int pixelSize);

}  // namespace AppIconSource

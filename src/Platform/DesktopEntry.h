#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Writing and reading the few parts of freedesktop desktop entries the program needs: the Exec
// line of an autostart entry and the keys that tell whether the user has switched it off.
namespace DesktopEntry {

// One argument of an Exec line: quoted when it holds a reserved character or any blank, with '"', '`', '$'
// and '\' escaped inside the quotes and '%' doubled so it is never read as a field code.
QString quoteArgument(const QString& argument);
// The whole Exec value as written in the file: the quoted arguments joined by blanks, then the
// string escapes of the file format (a backslash doubled, line breaks and tabs as \n, \t, \r).
QString execValue(const QStringList& arguments);

// The value of `key` in the [Desktop Entry] group of `content`, with the string escapes undone;
// empty when the key is absent.
QString value(const QByteArray& content, const QString& key);
// The same for the group `group` (an icon theme's index.theme uses the format too).
QString value(const QByteArray& content, const QString& group, const QString& key);

// Every group of `content` by name, each its keys with their values (escapes undone); read once
// where many values of one file are needed.
using Groups = QHash<QString, QHash<QString, QString>>;
Groups groups(const QByteArray& content);

}  // namespace DesktopEntry

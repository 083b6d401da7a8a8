#pragma once

#include <QString>
#include <QStringList>

// Mirrors the user's protected locations into the engine's whitelist file, inside a block of
// lines of our own; every other line of the file is kept in its order.
namespace DunlinWhitelist {

// ~/.config/dunlin/whitelist
QString filePath();

// Rewrites the file when its text would change (atomically). A file that exists but cannot be
// read as UTF-8 is left alone, so its user lines are never lost. Never fails toward the caller.
void sync(const QStringList& paths);

// The file's new text: its user lines (trailing blank ones dropped), then the managed block with
// the valid absolute paths in ascending order.
QString rewrite(const QString& text, const QStringList& paths);

}  // namespace DunlinWhitelist

#pragma once

#include <QString>

// The one textual form of a path that every rule compares: absolute, no empty or "." parts,
// ".." resolved against the text (never against the file system, so a link is not followed),
// and no trailing "/" except for the root itself. A relative text is read from the root.
namespace StandardPath {

QString of(const QString& path);

// True when `path` equals `prefix` or lies under it ("/System" covers "/System/x", not
// "/Systemic"). Both must already be in standard form.
bool isAtOrUnder(const QString& path, const QString& prefix);

}  // namespace StandardPath

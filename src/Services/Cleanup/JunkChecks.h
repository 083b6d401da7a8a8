#pragma once

#include <QString>

// What the clean-list reader and the clean both ask of one path on disk.
namespace JunkChecks {

// Something is at the path; a symbolic link is followed.
bool exists(const QString& path);

// The built-in rules forbid touching it: protected, personal data, or reached through a
// symbolic-linked folder (a link planted in a cache folder must not expose what lies behind it).
// The home folder and the folders above it count as protected, whatever the engine says.
bool isForbidden(const QString& path);

}  // namespace JunkChecks

#pragma once

#include <QString>
#include <chrono>
#include <optional>

// The freedesktop.org Trash. An item goes to the home Trash ($XDG_DATA_HOME/Trash) when it lies on
// the same device, else to its volume's $topdir/.Trash/$uid or $topdir/.Trash-$uid; it is never
// copied across devices. The item itself is moved, so a symbolic link goes in as the link. Paths
// are taken in their standard form (StandardPath), so ".." never walks through a link, and as
// RawName text, so a name that is not UTF-8 is the item it names.
namespace Trash {

struct MoveResult {
    std::optional<QString> trashed;  // where the item now lies in the Trash; nothing when not moved
    QString unwritableTrash;         // the Trash folder that could not be written (read-only, full, not ours), if that was why
};

// Moves the item, or says whether the Trash itself was what refused it.
MoveResult tryMoveToTrash(const QString& path);

// Moves the item and returns where it now lies in the Trash; nothing when it was not moved.
std::optional<QString> moveToTrash(const QString& path);

// Moves a trashed item back to `original` and then drops its info file. Never replaces anything:
// when something (even a dangling link) is at `original`, or `trashed` is gone, it returns false.
// Missing parent folders of `original` are made again.
bool restore(const QString& trashed, const QString& original);

// Removes the info files of the home Trash whose item is gone from files/ (a restore that was cut
// short between moving the item back and dropping its info), as the Trash's readers expect. Info
// files younger than `minimumAge` are left: a move may be between writing one and its rename.
// Returns how many were removed.
int removeOrphanInfoFiles(std::chrono::seconds minimumAge = std::chrono::minutes(1));

}  // namespace Trash

#pragma once

#include <QByteArray>

// Permanent deletion of one entry and everything inside it, walked with unlinkat from an open
// folder: a symbolic link is removed as itself and never followed, and the walk stays on the
// entry's own mount (anything mounted inside, even a bind mount of the same file system, is left,
// and so is the entry). No depth of the tree limits it.
namespace RemoveTree {

// Removes `name` inside the folder open at `folder`. True when nothing is left at that name,
// also when it was already gone; false when anything could not be removed.
bool remove(int folder, const QByteArray& name);

}  // namespace RemoveTree

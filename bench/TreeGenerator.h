#pragma once

#include <QString>

// A synthetic folder tree for timing walkers: `folders` folders in two levels and `files` files
// spread evenly over them. Every 16th file holds a few bytes so allocated sizes are not all 0;
// the tree also holds what trips a careless walker:
// - every 4,096th file is sparse (1 MiB long, nothing allocated);
// - every 1,024th file has a second hard link beside it;
// - each top folder has a symbolic link to the next top folder;
// - "loop/a/b" holds links back up to "loop" and to the root, a loop without any mount.
struct TreeShape {
    int folders = 100'000;
    int files = 1'000'000;
};

// Builds the tree under `root` (which must not hold one yet); false on the first failure.
bool generateTree(const QString& root, const TreeShape& shape);

#pragma once

#include <QString>

// A synthetic folder tree for timing walkers: `folders` folders in two levels, `files` files
// spread evenly over them, every 16th file holding a few bytes so allocated sizes are not all 0.
struct TreeShape {
    int folders = 100'000;
    int files = 1'000'000;
};

// Builds the tree under `root` (which must not hold one yet); false on the first failure.
bool generateTree(const QString& root, const TreeShape& shape);

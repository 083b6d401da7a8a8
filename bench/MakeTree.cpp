// Makes a synthetic tree for timing: brimlet_make_tree DIR [FOLDERS] [FILES]
#include "TreeGenerator.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR [FOLDERS] [FILES]\n", argv[0]);
        return 2;
    }
    // Arguments left out keep the defaults of TreeShape. FOLDERS that is not a number becomes 0
    // through atoi, and generateTree then fails, which ends in exit code 1.
    TreeShape shape;
    if (argc > 2)
        shape.folders = std::atoi(argv[2]);
    if (argc > 3)
        shape.files = std::atoi(argv[3]);
    if (!generateTree(QString::fromLocal8Bit(argv[1]), shape)) {
        std::fprintf(stderr, "could not make the tree in %s\n", argv[1]);
        return 1;
    }
    return 0;
}

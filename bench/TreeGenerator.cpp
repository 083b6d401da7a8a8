#include "TreeGenerator.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kTopFolders = 100;

bool makeFiles(int folder, int first, int count)
{
    for (int i = first; i < first + count; ++i) {
        const std::string name = "file-" + std::to_string(i) + ".dat";
        const int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const bool ok = i % 16 != 0 || write(fd, "data", 4) == 4;
        close(fd);
        if (!ok)
            return false;
    }
    return true;
}

}  // namespace

bool generateTree(const QString& root, const TreeShape& shape)
{
    if (!QDir().mkpath(root))
        return false;
    const int rootFd = open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0)
        return false;
    const int leaves = shape.folders - kTopFolders;
    int made = 0;
    bool ok = leaves > 0;
    for (int top = 0; ok && top < kTopFolders; ++top) {
        const std::string topName = "group-" + std::to_string(top);
        ok = mkdirat(rootFd, topName.c_str(), 0755) == 0;
        const int topFd = ok ? openat(rootFd, topName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        ok = ok && topFd >= 0;
        for (int leaf = top; ok && leaf < leaves; leaf += kTopFolders) {
            const std::string leafName = "folder-" + std::to_string(leaf);
            ok = mkdirat(topFd, leafName.c_str(), 0755) == 0;
            const int leafFd = ok ? openat(topFd, leafName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
            ok = ok && leafFd >= 0;
            const int count = shape.files / leaves + (leaf < shape.files % leaves ? 1 : 0);
            ok = ok && makeFiles(leafFd, made, count);
            made += count;
            if (leafFd >= 0)
                close(leafFd);
        }
        if (topFd >= 0)
            close(topFd);
    }
    close(rootFd);
    return ok;
}

/*
 * Builds the synthetic tree the benchmarks walk: group folders under the root, numbered leaf
 * folders in them, files in the leaves, and links that lead back up. Everything is made relative
 * to open folder descriptors, and the first failure stops the work and returns false. The layout
 * depends only on the shape, so equal shapes give equal trees.
 */
#include "TreeGenerator.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kTopFolders = 100;
constexpr off_t kSparseLength = 1 << 20;

bool makeFile(int folder, int i)
{
    const std::string name = "file-" + std::to_string(i) + ".dat";
    const int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = true;
    // Files 0, 16, 32 and so on hold four bytes; 1, 4097 and so on are sparse; the others stay
    // empty. Multiples of 1024 also get a hard link, and being multiples of 16 they have data.
    if (i % 16 == 0)
        ok = write(fd, "data", 4) == 4;
    else if (i % 4096 == 1)
        ok = ftruncate(fd, kSparseLength) == 0;
    close(fd);
    if (ok && i % 1024 == 0)
        ok = linkat(folder, name.c_str(), folder, (name + ".link").c_str(), 0) == 0;
    return ok;
}

bool makeFiles(int folder, int first, int count)
{
    for (int i = first; i < first + count; ++i) {
        if (!makeFile(folder, i))
            return false;
    }
    return true;
}

bool makeLoop(const QString& root)
{
    const QString b = root + QStringLiteral("/loop/a/b");
    if (!QDir().mkpath(b))
        return false;
    const QByteArray up = QFile::encodeName(b + QStringLiteral("/up"));
    const QByteArray top = QFile::encodeName(b + QStringLiteral("/top"));
    // From loop/a/b, "../.." is loop and "../../.." is the root, so a walker that follows links
    // would go round without end.
    return symlink("../..", up.constData()) == 0 && symlink("../../..", top.constData()) == 0;
}

}  // namespace

bool generateTree(const QString& root, const TreeShape& shape)
{
    if (!QDir().mkpath(root))
        return false;
    const int rootFd = open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0)
        return false;
    // The group folders count towards shape.folders, so 100 or fewer leave no leaves and the call
    // fails.
    const int leaves = shape.folders - kTopFolders;
    int made = 0;
    bool ok = leaves > 0;
    for (int top = 0; ok && top < kTopFolders; ++top) {
        const std::string topName = "group-" + std::to_string(top);
        ok = mkdirat(rootFd, topName.c_str(), 0755) == 0;
        const int topFd = ok ? openat(rootFd, topName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        ok = ok && topFd >= 0;
        const std::string peer = "../group-" + std::to_string((top + 1) % kTopFolders);
        ok = ok && symlinkat(peer.c_str(), topFd, "peer") == 0;
        for (int leaf = top; ok && leaf < leaves; leaf += kTopFolders) {
            const std::string leafName = "folder-" + std::to_string(leaf);
            ok = mkdirat(topFd, leafName.c_str(), 0755) == 0;
            const int leafFd = ok ? openat(topFd, leafName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
            ok = ok && leafFd >= 0;
            // The remainder goes to the lowest leaves: 10 files in 4 leaves make 3, 3, 2 and 2.
            // The running made keeps file numbers unique across the tree.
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
    return ok && makeLoop(root);
}

#include "Platform/RemoveTree.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool removeEntry(int parent, const char* name, dev_t device);

std::vector<QByteArray> childrenOf(int folder)
{
    std::vector<QByteArray> names;
    const int listing = dup(folder);
    DIR* dir = listing < 0 ? nullptr : fdopendir(listing);
    if (!dir) {
        if (listing >= 0)
            close(listing);
        return names;
    }
    // Listed in full first: removing while reading could make the listing skip entries.
    while (const dirent* entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    return names;
}

bool removeFolder(int parent, const char* name, const struct stat& info)
{
    const int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    struct stat opened {};
    // Swapped for something else between the look and the open: leave it.
    bool removed = fstat(fd, &opened) == 0 && opened.st_dev == info.st_dev && opened.st_ino == info.st_ino;
    if (removed) {
        for (const QByteArray& child : childrenOf(fd))
            removed = removeEntry(fd, child.constData(), info.st_dev) && removed;
    }
    close(fd);
    return removed && (unlinkat(parent, name, AT_REMOVEDIR) == 0 || errno == ENOENT);
}

bool removeEntry(int parent, const char* name, dev_t device)
{
    struct stat info {};
    if (fstatat(parent, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (info.st_dev != device)
        return false;
    if (S_ISDIR(info.st_mode))
        return removeFolder(parent, name, info);
    return unlinkat(parent, name, 0) == 0 || errno == ENOENT;
}

}  // namespace

namespace RemoveTree {

bool remove(int folder, const QByteArray& name)
{
    struct stat info {};
    if (name.isEmpty() || name == "." || name == ".." || name.contains('/'))
        return false;
    if (fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    return removeEntry(folder, name.constData(), info.st_dev);
}

}  // namespace RemoveTree

#include "Platform/RemoveTree.h"

#include "Platform/OpenFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool removeEntry(int parent, const char* name, dev_t device);

// The names are read in full first: removing while reading could make the listing skip some.
bool removeChildren(const OpenFolder& folder, const struct stat& expected)
{
    struct stat opened {};
    // Swapped for something else between the look and the open: leave it.
    if (fstat(folder.fd(), &opened) != 0 || opened.st_dev != expected.st_dev || opened.st_ino != expected.st_ino)
        return false;
    const auto children = folder.names();
    if (!children)
        return false;
    bool removed = true;
    for (const QByteArray& child : *children)
        removed = removeEntry(folder.fd(), child.constData(), expected.st_dev) && removed;
    return removed;
}

bool removeFolder(int parent, const char* name, const struct stat& info)
{
    const OpenFolder folder(parent, name);
    if (!folder.isOpen())
        return errno == ENOENT;
    return removeChildren(folder, info) && (unlinkat(parent, name, AT_REMOVEDIR) == 0 || errno == ENOENT);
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

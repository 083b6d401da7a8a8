/*
 * Opens a folder by path or inside another open folder, and reads the names in it.
 */
#include "Platform/OpenFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

OpenFolder::OpenFolder(const QByteArray& path) : m_fd(open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

OpenFolder::OpenFolder(int parent, const char* name)
    : m_fd(openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
{
}

std::optional<std::vector<QByteArray>> OpenFolder::names() const
{
    // A listing of its own, so reading it moves no offset of ours.
    UniqueFd listing(m_fd.isOpen() ? dup(m_fd.get()) : -1);
    DIR* dir = listing.isOpen() ? fdopendir(listing.get()) : nullptr;
    // When fdopendir fails it has not taken the descriptor, so `listing` still closes it here.
    if (!dir)
        return std::nullopt;
    listing.release();  // closedir closes it
    std::vector<QByteArray> names;
    while (const dirent* entry = readdir(dir)) {
        // Copied because readdir may reuse the entry on its next call.
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    return names;
}

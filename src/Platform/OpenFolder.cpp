#include "Platform/OpenFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

OpenFolder::OpenFolder(const QByteArray& path) : m_fd(open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

OpenFolder::OpenFolder(int parent, const char* name)
    : m_fd(openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
{
}

OpenFolder::~OpenFolder()
{
    if (m_fd >= 0)
        close(m_fd);
}

std::optional<std::vector<QByteArray>> OpenFolder::names() const
{
    // A listing of its own, so reading it moves no offset of ours.
    const int listing = m_fd < 0 ? -1 : dup(m_fd);
    DIR* dir = listing < 0 ? nullptr : fdopendir(listing);
    if (!dir) {
        if (listing >= 0)
            close(listing);
        return std::nullopt;
    }
    std::vector<QByteArray> names;
    while (const dirent* entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    return names;
}

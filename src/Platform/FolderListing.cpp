/*
 * Lists a folder once, when it is opened, and keeps its descriptor, so later calls work from the
 * open folder and not from a path that may since have been renamed.
 */
#include "Platform/FolderListing.h"

#include "Platform/FolderEntries.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::size_t kBufferBytes = 32 * 1024;

bool isFolder(int fd, const dirent64& entry)
{
    // A link arrives as DT_LNK and gives false here; DT_UNKNOWN alone costs a further system call.
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_DIR;
    struct stat info {};
    return fstatat(fd, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::optional<FolderListing> FolderListing::open(int parent, const std::string& name)
{
    UniqueFd fd(openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.isOpen())
        return std::nullopt;
    FolderListing listing(std::move(fd));
    listing.read();
    return listing;
}

std::optional<struct stat> FolderListing::status() const
{
    struct stat info {};
    if (fstat(m_fd.get(), &info) != 0)
        return std::nullopt;
    return info;
}

void FolderListing::read()
{
    // The records are read in place as dirent64, so the buffer takes that type's alignment.
    alignas(dirent64) char buffer[kBufferBytes];
    forEachFolderEntry(m_fd.get(), buffer, kBufferBytes, [this](const dirent64& entry) {
        m_entries.push_back({std::string(entry.d_name), isFolder(m_fd.get(), entry)});
        return true;
    });
}

#pragma once

#include "Platform/UniqueFd.h"

#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

// The direct entries of one folder (hidden ones included) with whether each is a folder, in the
// order the file system lists them. The type comes with the listing; an entry is looked at only
// where the file system leaves its type out, and a link is never followed, so a link to a folder
// is no folder here. The folder stays open for listing the folders in it.
class FolderListing {
public:
    struct Entry {
        std::string name;
        bool isDirectory = false;
    };

    // `name` inside the open folder `parent`, or a whole path with AT_FDCWD; nothing when it is not
    // a folder that can be opened, or is a link. A listing that breaks off keeps what it read.
    static std::optional<FolderListing> open(int parent, const std::string& name);

    int fd() const { return m_fd.get(); }
    const std::vector<Entry>& entries() const { return m_entries; }
    // The folder's own status, read from the open folder; nothing when that fails.
    std::optional<struct stat> status() const;

private:
    explicit FolderListing(UniqueFd fd) : m_fd(std::move(fd)) {}
    void read();

    UniqueFd m_fd;
    std::vector<Entry> m_entries;
};

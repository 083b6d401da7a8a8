#pragma once

#include <cstddef>
#include <dirent.h>
#include <string_view>
#include <sys/types.h>

// Reads the entries of an open folder with getdents64 into `buffer`, in the file system's order,
// and calls `visit(const dirent64&)` for each one but "." and ".."; stops early when it returns
// false. A read that fails ends the listing with what was read.
template <typename Visit>
void forEachFolderEntry(int fd, char* buffer, std::size_t size, Visit visit)
{
    for (;;) {
        const ssize_t got = getdents64(fd, buffer, size);
        if (got <= 0)
            return;
        for (ssize_t offset = 0; offset < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + offset);
            offset += entry->d_reclen;
            const std::string_view name(entry->d_name);
            if (name != "." && name != ".." && !visit(*entry))
                return;
        }
    }
}

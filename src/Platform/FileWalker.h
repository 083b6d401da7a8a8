#pragma once

#include <QString>
#include <dirent.h>
#include <functional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

// A depth-first walk of a folder tree with the raw system calls (openat, getdents64, fstatat),
// fast enough for a whole home folder. Symbolic links are reported, never followed; folders
// that cannot be read are passed over. Entries come in the order the file system lists them.
class FileWalker {
public:
    struct Options {
        bool skipHidden = true;            // names starting with "." are neither reported nor entered
        bool skipPackageContents = false;  // a package folder is reported, its contents are not
    };

    struct Entry {
        std::string_view name;
        std::string_view path;  // the root as given, then "/"-joined names
        const struct stat& info;  // of the entry itself (a link is not followed)
        int depth;                // 1 for the root's own entries
    };

    enum class Step { proceed, skipContents, stop };
    using Visitor = std::function<Step(const Entry&)>;

    // False when `root` is not a folder that can be opened (a link to one is not followed).
    static bool walk(const QString& root, const Options& options, const Visitor& visit);

    // Lists the open folder `fd` through `buffer`, calling `onName(name, type)` (type as in
    // dirent's d_type) for each entry but "." and ".."; stops once onName returns false.
    template <typename F>
    static void forEachName(int fd, char* buffer, std::size_t size, F&& onName)
    {
        for (;;) {
            const ssize_t got = getdents64(fd, buffer, size);
            if (got <= 0)
                return;
            for (ssize_t offset = 0; offset < got;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer + offset);
                offset += entry->d_reclen;
                const char* name = entry->d_name;
                if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                    continue;
                if (!onName(name, entry->d_type))
                    return;
            }
        }
    }

    // A folder with one of the bundle extensions (app, framework, plugin, …), which counts as one
    // item rather than as a folder to look into.
    static bool isPackageName(std::string_view name);
};

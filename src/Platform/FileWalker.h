#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <string_view>
#include <sys/stat.h>

// A depth-first walk of a folder tree with the raw system calls (openat, getdents64, fstatat),
// fast enough for a whole home folder. Symbolic links are reported, never followed; folders
// that cannot be read are passed over. It stays on the root's file system: a folder on another
// one, or one already entered (a bind mount of it, even looping back), is reported but not
// entered. Each folder is opened inside its parent, so neither path length nor depth limits it.
// Entries come in the order the file system lists them.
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

    // False when `root` (RawName text) is not a folder that can be opened (a link to one is not
    // followed).
    static bool walk(const QString& root, const Options& options, const Visitor& visit);

    // The bytes the file system gives an entry (st_blocks × 512), stopping at the 64-bit limit: a
    // network or user-space file system may report any block count.
    static qint64 allocatedSize(const struct stat& info);

    // The entry's content modification time, in UTC, to the millisecond.
    static QDateTime modified(const struct stat& info);

    // A folder with one of the bundle extensions (app, framework, plugin, …), which counts as one
    // item rather than as a folder to look into.
    static bool isPackageName(std::string_view name);
};

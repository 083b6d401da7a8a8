#pragma once

#include "Platform/UniqueFd.h"

#include <QtGlobal>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// Lists a whole folder tree on one volume with a few threads: each takes folders from a shared
// queue and lists them with openat, getdents64 and fstatat, keeping every name once in its own
// arena. Each folder is opened inside its parent's open folder, so no path length limits the depth. Symbolic links are left out; a folder on another volume, or one already on the branch
// above it (a bind mount looping back), is listed but not entered. It runs to its end.
class ParallelWalk {
public:
    struct Folder;

    enum class Kind : std::uint8_t {
        file,        // anything that is not a folder, and an entry whose values could not be read
        folder,      // entered: `folder` holds its own listing
        notEntered,  // a folder on another volume, or one looping back up the branch
    };

    struct Entry {
        std::uint32_t nameOffset = 0;  // into the arena of the folder that lists it
        std::uint32_t nameLength = 0;
        Kind kind = Kind::file;
        bool hasModified = false;
        qint64 bytes = 0;  // allocated size of a file
        qint64 modifiedMs = 0;
        Folder* folder = nullptr;
    };

    // One walker thread's storage: the entries and names of the folders it listed.
    struct Arena {
        std::vector<Entry> entries;
        std::string names;
        std::deque<Folder> folders;  // the folders it found, at stable addresses
        std::string_view nameOf(const Entry& entry) const { return {names.data() + entry.nameOffset, entry.nameLength}; }
    };

    struct Folder {
        Folder* parent = nullptr;
        std::string path;  // the root without a trailing "/" (empty for "/"), then "/"-joined names
        int depth = 0;
        bool hasIdentity = false;
        dev_t device = 0;
        ino_t inode = 0;
        bool listed = false;           // false when it could not be opened
        const Arena* arena = nullptr;  // where its entries are
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        std::uint32_t index = 0;  // its place in Result::folders
        // The parent, held open until this folder is opened in it; the last child to open closes it.
        std::shared_ptr<const UniqueFd> opener;
    };

    struct Result {
        std::vector<std::unique_ptr<Arena>> arenas;
        Folder* root = nullptr;
        std::vector<Folder*> folders;  // every folder entered, the root first, parents before children
    };

    // `threads` walkers (at least one). A root that cannot be read as a folder gives a root that
    // is not listed. Without a device for the root (its stat fails), nothing is tested for volumes.
    static Result walk(const std::string& root, int threads);
};

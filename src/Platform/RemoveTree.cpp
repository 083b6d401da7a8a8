#include "Platform/RemoveTree.h"

#include "Platform/OpenFolder.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Where an entry lies: its file system, and the mount it is reached through. A bind mount of the
// same file system has the same device but a mount of its own.
struct Place {
    dev_t device = 0;
    std::optional<std::uint64_t> mount;  // nothing where the kernel does not say
    bool operator==(const Place&) const = default;
};

struct Look {
    struct stat info {};
    Place place;
};

// Nothing when the entry cannot be looked at; errno tells why.
std::optional<Look> look(int folder, const char* name)
{
    Look result;
    if (fstatat(folder, name, &result.info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    result.place.device = result.info.st_dev;
    struct statx extended {};
    if (statx(folder, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_MNT_ID, &extended) == 0 &&
        (extended.stx_mask & STATX_MNT_ID))
        result.place.mount = extended.stx_mnt_id;
    return result;
}

// A folder being emptied: its names are read in full first, as removing while reading could make
// the listing skip some.
struct Frame {
    QByteArray name;  // in the folder below it on the stack
    std::unique_ptr<OpenFolder> folder;
    std::vector<QByteArray> names;
    std::size_t next = 0;
    bool removed = true;
};

// Opens a folder that was looked at; nothing when it was swapped for something else in between.
std::optional<Frame> open(int parent, const QByteArray& name, const struct stat& expected)
{
    Frame frame{name, std::make_unique<OpenFolder>(parent, name.constData())};
    struct stat opened {};
    if (!frame.folder->isOpen() || fstat(frame.folder->fd(), &opened) != 0 || opened.st_dev != expected.st_dev ||
        opened.st_ino != expected.st_ino)
        return std::nullopt;
    auto names = frame.folder->names();
    if (!names)
        return std::nullopt;
    frame.names = std::move(*names);
    return frame;
}

// The tree is walked with a stack of open folders, so its depth is limited by nothing but the
// descriptors it may hold.
class Removal {
public:
    Removal(int top, const Place& place) : m_top(top), m_place(place) {}

    bool removeFolder(const QByteArray& name, const struct stat& info)
    {
        auto root = open(m_top, name, info);
        if (!root)
            return errno == ENOENT;
        m_stack.push_back(std::move(*root));
        bool removed = false;
        while (!m_stack.empty()) {
            if (m_stack.back().next < m_stack.back().names.size())
                step();
            else
                removed = finish();
        }
        return removed;
    }

private:
    void step()
    {
        Frame& frame = m_stack.back();
        const QByteArray& name = frame.names[frame.next++];
        const int fd = frame.folder->fd();
        const auto child = look(fd, name.constData());
        if (!child) {
            frame.removed = frame.removed && errno == ENOENT;
            return;
        }
        // A mount point inside, even of the same file system, is left with what is below it.
        if (child->place != m_place) {
            frame.removed = false;
            return;
        }
        if (!S_ISDIR(child->info.st_mode)) {
            frame.removed = (unlinkat(fd, name.constData(), 0) == 0 || errno == ENOENT) && frame.removed;
            return;
        }
        auto sub = open(fd, name, child->info);
        if (!sub) {
            frame.removed = frame.removed && errno == ENOENT;
            return;
        }
        m_stack.push_back(std::move(*sub));
    }

    // Removes the emptied folder from its parent; true when it is gone.
    bool finish()
    {
        const Frame frame = std::move(m_stack.back());
        m_stack.pop_back();
        const int parent = m_stack.empty() ? m_top : m_stack.back().folder->fd();
        const bool removed =
            frame.removed && (unlinkat(parent, frame.name.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT);
        if (!m_stack.empty())
            m_stack.back().removed = m_stack.back().removed && removed;
        return removed;
    }

    const int m_top;
    const Place m_place;
    std::vector<Frame> m_stack;
};

}  // namespace

namespace RemoveTree {

bool remove(int folder, const QByteArray& name)
{
    if (name.isEmpty() || name == "." || name == ".." || name.contains('/'))
        return false;
    const auto entry = look(folder, name.constData());
    if (!entry)
        return errno == ENOENT;
    if (!S_ISDIR(entry->info.st_mode))
        return unlinkat(folder, name.constData(), 0) == 0 || errno == ENOENT;
    return Removal(folder, entry->place).removeFolder(name, entry->info);
}

}  // namespace RemoveTree

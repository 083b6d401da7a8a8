/*
 * Walks a folder tree with several threads that share one FolderQueue. Each Walker takes a folder,
 * lists it into its own Arena, and pushes the sub-folders it found for any walker to take. Only
 * the queue is locked: an arena is appended to by its own walker, and a Folder is filled in by its
 * finder before being pushed, then by the one walker that takes it. walk() joins the threads
 * before it gathers, sorts and numbers the folders.
 */
#include "Platform/ParallelWalk.h"

#include "Platform/FileWalker.h"
#include "Platform/FolderEntries.h"

#include <algorithm>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using Folder = ParallelWalk::Folder;
using Entry = ParallelWalk::Entry;
using Arena = ParallelWalk::Arena;
using Kind = ParallelWalk::Kind;

constexpr std::size_t kBufferBytes = 32 * 1024;

// The folders waiting to be listed. Taken last in, first out, so the walk stays close to a
// depth-first one and the queue stays short.
class FolderQueue {
public:
    void push(const std::vector<Folder*>& folders)
    {
        if (folders.empty())
            return;
        {
            const std::lock_guard lock(m_mutex);
            m_waiting.insert(m_waiting.end(), folders.begin(), folders.end());
            m_unfinished += folders.size();
        }
        // One folder needs one walker; several can occupy all that wait.
        if (folders.size() == 1)
            m_changed.notify_one();
        else
            m_changed.notify_all();
    }

    // The next folder, or nullptr once every folder has been listed.
    Folder* take()
    {
        std::unique_lock lock(m_mutex);
        // An empty queue is not the end while another walker is still listing, since that one may
        // push sub-folders.
        m_changed.wait(lock, [this] { return !m_waiting.empty() || m_unfinished == 0; });
        if (m_waiting.empty())
            return nullptr;
        Folder* folder = m_waiting.back();
        m_waiting.pop_back();
        return folder;
    }

    // Called after a taken folder was listed and its sub-folders pushed.
    void done()
    {
        bool last = false;
        {
            const std::lock_guard lock(m_mutex);
            last = --m_unfinished == 0;
        }
        // Wakes the walkers waiting on an empty queue, so that take() gives them nullptr and they
        // finish.
        if (last)
            m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Folder*> m_waiting;
    // Folders pushed but not yet done, whether waiting or being listed. At zero no more can come.
    std::size_t m_unfinished = 0;
};

bool onBranch(const Folder* folder, dev_t device, ino_t inode)
{
    // Compares device and inode, not paths: a bind mount of /a at /a/b/c has the identity of /a
    // and matches two levels up. Ancestors had their identity set before they were queued, so no
    // lock is needed.
    for (; folder; folder = folder->parent) {
        if (folder->hasIdentity && folder->device == device && folder->inode == inode)
            return true;
    }
    return false;
}

class Walker {
public:
    Walker(FolderQueue& queue, Arena& arena, const Folder& root, const std::string& rootPath)
        : m_queue(queue), m_arena(arena), m_root(root), m_rootPath(rootPath)
    {
    }

    void run()
    {
        while (Folder* folder = m_queue.take()) {
            list(*folder);
            // Pushing must come before done(). With the root alone unfinished, pushing 3
            // sub-folders makes 4 and done() leaves 3; the other way round the count would touch 0
            // and waiting walkers would quit.
            m_queue.push(m_found);
            m_found.clear();
            m_queue.done();
        }
    }

private:
    // The root may be a link to a folder; below it links are never followed.
    UniqueFd open(Folder& folder) const
    {
        if (!folder.parent)
            return UniqueFd(::open(m_rootPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        // The last part of the path, "etc" for "/etc". enter() puts a "/" before each name, so
        // rfind finds one.
        const char* name = folder.path.c_str() + folder.path.rfind('/') + 1;
        UniqueFd fd(openat(folder.opener->get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        // Drops this child's share of the parent's descriptor, even when the open failed.
        folder.opener.reset();
        return fd;
    }

    void list(Folder& folder)
    {
        UniqueFd fd = open(folder);
        folder.arena = &m_arena;
        folder.first = std::uint32_t(m_arena.entries.size());
        if (!fd.isOpen())
            return;
        folder.listed = true;
        forEachFolderEntry(fd.get(), m_buffer.get(), kBufferBytes, [&](const dirent64& entry) {
            // Spares links a stat. A file system may report the type as unknown, so add() tests
            // for links again.
            if (entry.d_type != DT_LNK)
                add(folder, fd.get(), entry.d_name);
            return true;
        });
        // A walker lists one folder at a time, so the folder's entries lie together in the arena,
        // from `first` on.
        folder.count = std::uint32_t(m_arena.entries.size() - folder.first);
        if (!m_found.empty()) {
            // The sub-folders share this descriptor. It must be set before run() pushes them, as
            // another walker may open one at once. Without sub-folders it closes on return.
            const auto shared = std::make_shared<const UniqueFd>(std::move(fd));
            for (Folder* child : m_found)
                child->opener = shared;
        }
    }

    void add(Folder& folder, int fd, const char* name)
    {
        struct stat info {};
        const bool known = fstatat(fd, name, &info, AT_SYMLINK_NOFOLLOW) == 0;
        if (known && S_ISLNK(info.st_mode))
            return;
        const std::string_view view(name);
        Entry entry;
        // An offset, not a pointer, because the string may move as it grows.
        entry.nameOffset = std::uint32_t(m_arena.names.size());
        entry.nameLength = std::uint32_t(view.size());
        m_arena.names.append(view);
        // When the stat failed, the entry keeps its defaults: a file of 0 bytes without a modified
        // time.
        if (known) {
            entry.hasModified = true;
            // 5 s and 250,000,000 ns give 5250 ms.
            entry.modifiedMs = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1'000'000;
            if (S_ISDIR(info.st_mode))
                entry.kind = enter(folder, view, info) ? Kind::folder : Kind::notEntered;
            else
                entry.bytes = FileWalker::allocatedSize(info);
        }
        // enter() has just appended this folder, so it is the last one found.
        if (entry.kind == Kind::folder)
            entry.folder = m_found.back();
        m_arena.entries.push_back(entry);
    }

    // Queues a sub-folder when it is on the root's volume and not already on the branch.
    bool enter(Folder& parent, std::string_view name, const struct stat& info)
    {
        if (m_root.hasIdentity && info.st_dev != m_root.device)
            return false;
        if (onBranch(&parent, info.st_dev, info.st_ino))
            return false;
        // The folder stays in the arena of the walker that found it, while its entries go to the
        // arena of the one that lists it. The deque keeps its address valid as more are added.
        Folder& child = m_arena.folders.emplace_back();
        child.parent = &parent;
        child.path.reserve(parent.path.size() + 1 + name.size());
        child.path.append(parent.path).append(1, '/').append(name);
        child.depth = parent.depth + 1;
        child.hasIdentity = true;
        child.device = info.st_dev;
        child.inode = info.st_ino;
        m_found.push_back(&child);
        return true;
    }

    FolderQueue& m_queue;
    Arena& m_arena;
    const Folder& m_root;
    const std::string& m_rootPath;
    std::unique_ptr<char[]> m_buffer = std::make_unique<char[]>(kBufferBytes);
    std::vector<Folder*> m_found;
};

// The root's path as its children's paths begin: without a trailing "/", empty for "/" itself.
std::string childBase(std::string path)
{
    // "/data//" becomes "/data". "/" passes the loop and turns empty below, so a child is "/etc"
    // and not "//etc".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path == "/" ? std::string() : path;
}

}  // namespace

ParallelWalk::Result ParallelWalk::walk(const std::string& root, int threads)
{
    Result result;
    threads = std::max(threads, 1);
    // All arenas exist before a thread starts, so the vector does not change while workers index
    // it.
    for (int i = 0; i < threads; ++i)
        result.arenas.push_back(std::make_unique<Arena>());
    Folder& top = result.arenas.front()->folders.emplace_back();
    top.path = childBase(root);
    struct stat info {};
    // stat follows a link, as opening the root does, so the identity is that of the folder
    // actually listed.
    if (stat(root.c_str(), &info) == 0) {
        top.hasIdentity = true;
        top.device = info.st_dev;
        top.inode = info.st_ino;
    }
    result.root = &top;

    FolderQueue queue;
    // Queued before the workers start, or they would find nothing unfinished and quit.
    queue.push({&top});
    {
        // The threads join at the end of this block; after it the arenas are read without a lock.
        std::vector<std::jthread> workers;
        for (int i = 0; i < threads; ++i)
            workers.emplace_back([&, i] { Walker(queue, *result.arenas[std::size_t(i)], top, root).run(); });
    }

    std::size_t total = 0;
    for (const auto& arena : result.arenas)
        total += arena->folders.size();
    result.folders.reserve(total);
    for (const auto& arena : result.arenas)
        for (Folder& folder : arena->folders)
            result.folders.push_back(&folder);
    // A child is one deeper than its parent, so sorting by depth puts parents first and the root,
    // at depth 0, at the front.
    std::stable_sort(result.folders.begin(), result.folders.end(),
                     [](const Folder* a, const Folder* b) { return a->depth < b->depth; });
    for (std::size_t i = 0; i < result.folders.size(); ++i)
        result.folders[i]->index = std::uint32_t(i);
    return result;
}

/*
 * Walks a folder tree with several threads and adds up allocated bytes, a du-like total and a
 * count of entries. The root goes into a shared queue; each thread takes a folder, lists it into
 * totals of its own and pushes the subfolders it found. The queue also counts unfinished folders,
 * which tells idle threads when to stop. Once the threads have ended, their totals are merged and
 * hard links counted by more than one of them are taken back.
 */
#include "FloorWalk.h"

#include <condition_variable>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <map>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Inode = std::pair<dev_t, ino_t>;

class Queue {
public:
    void push(std::vector<std::string>& folders)
    {
        if (folders.empty())
            return;
        {
            const std::lock_guard lock(m_mutex);
            m_unfinished += folders.size();
            for (std::string& folder : folders)
                m_waiting.push_back(std::move(folder));
        }
        folders.clear();
        m_changed.notify_all();
    }
    bool take(std::string& folder)
    {
        std::unique_lock lock(m_mutex);
        // An empty m_waiting does not end the walk, since a folder still being listed may add
        // more; only a count of zero does.
        m_changed.wait(lock, [this] { return !m_waiting.empty() || m_unfinished == 0; });
        if (m_waiting.empty())
            return false;
        folder = std::move(m_waiting.back());
        m_waiting.pop_back();
        return true;
    }
    void done()
    {
        const std::lock_guard lock(m_mutex);
        if (--m_unfinished == 0)
            m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_waiting;
    std::size_t m_unfinished = 0;
};

struct Worker {
    FloorTotals totals;
    std::map<Inode, std::int64_t> linked;  // hard-linked files seen, for the du figure

    void list(const std::string& path, std::vector<std::string>& found)
    {
        const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return;
        char buffer[32 * 1024];
        for (ssize_t got; (got = getdents64(fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t offset = 0; offset < got;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer + offset);
                // Records vary in length, so d_reclen leads to the next one; it is added before a
                // continue can skip it.
                offset += entry->d_reclen;
                const char* name = entry->d_name;
                if ((name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) || entry->d_type == DT_LNK)
                    continue;
                struct stat info {};
                // Some file systems report DT_UNKNOWN for d_type, so links that passed the check
                // above are caught here by their mode.
                if (fstatat(fd, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(info.st_mode))
                    continue;
                ++totals.nodes;
                const std::int64_t allocated = std::int64_t(info.st_blocks) * 512;
                if (S_ISDIR(info.st_mode)) {
                    totals.duBytes += allocated;
                    found.push_back(path + '/' + name);
                    continue;
                }
                totals.bytes += allocated;
                if (info.st_nlink < 2 || linked.emplace(Inode{info.st_dev, info.st_ino}, allocated).second)
                    totals.duBytes += allocated;
            }
        }
        close(fd);
    }
};

}  // namespace

FloorTotals floorWalk(const std::string& root, int threads)
{
    Queue queue;
    std::vector<std::string> start{root};
    queue.push(start);
    std::vector<Worker> workers(std::size_t(std::max(threads, 1)));
    {
        // A jthread joins when destroyed, so the end of this block waits for the threads and the
        // totals below can be read without a lock.
        std::vector<std::jthread> running;
        for (Worker& worker : workers) {
            running.emplace_back([&queue, &worker] {
                std::vector<std::string> found;
                for (std::string folder; queue.take(folder);) {
                    worker.list(folder, found);
                    // Subfolders must be counted before done() drops their parent: with one folder
                    // left that holds two, m_unfinished goes 1, 3, 2. The other way round it would
                    // reach 0 and threads would leave early.
                    queue.push(found);
                    queue.done();
                }
            });
        }
    }
    FloorTotals totals;
    std::map<Inode, std::int64_t> linked;
    struct stat rootInfo {};
    // No listing yields the root itself, so its own blocks are added here; nodes leaves it out.
    if (stat(root.c_str(), &rootInfo) == 0)
        totals.duBytes = std::int64_t(rootInfo.st_blocks) * 512;
    for (Worker& worker : workers) {
        totals.bytes += worker.totals.bytes;
        totals.duBytes += worker.totals.duBytes;
        totals.nodes += worker.totals.nodes;
        // A file linked from folders that two workers listed was counted by both.
        for (const auto& [inode, allocated] : worker.linked)
            if (!linked.emplace(inode, allocated).second)
                totals.duBytes -= allocated;
    }
    return totals;
}

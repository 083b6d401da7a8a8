#pragma once

#include "Platform/RemoveTree.h"
#include "Platform/UniqueFd.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

// A chain of nested folders named "d" under `parent`, deeper than any path the system takes
// whole, with a file of `fileBytes` at each level asked for. Made and removed inside each
// folder's parent, as a path-based helper could not; removed with the object.
class DeepChain {
public:
    DeepChain(const QString& parent, int depth, const std::set<int>& fileLevels, qint64 fileBytes = 200 * 1024)
        : m_parent(::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        UniqueFd folder(dup(m_parent.get()));
        const QByteArray content(fileBytes, 'x');
        for (int level = 1; level <= depth && folder.isOpen(); ++level) {
            mkdirat(folder.get(), "d", 0755);
            folder.reset(openat(folder.get(), "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (folder.isOpen() && fileLevels.contains(level))
                writeFile(folder.get(), content);
            m_made = level;
        }
    }
    ~DeepChain() { RemoveTree::remove(m_parent.get(), "d"); }
    DeepChain(const DeepChain&) = delete;
    DeepChain& operator=(const DeepChain&) = delete;

    int depth() const { return m_made; }
    // The allocated bytes of one of its files, as the walks count them.
    qint64 fileAllocated() const { return m_fileAllocated; }

private:
    void writeFile(int folder, const QByteArray& content)
    {
        const UniqueFd file(openat(folder, "file", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (!file.isOpen() || write(file.get(), content.constData(), size_t(content.size())) != content.size())
            return;
        fsync(file.get());
        struct stat info {};
        fstat(file.get(), &info);
        m_fileAllocated = qint64(info.st_blocks) * 512;
    }

    UniqueFd m_parent;
    int m_made = 0;
    qint64 m_fileAllocated = 0;
};

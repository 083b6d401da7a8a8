#include "Platform/FileWalker.h"

#include "Platform/FolderEntries.h"
#include "Platform/UniqueFd.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cctype>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

constexpr std::array<std::string_view, 21> kPackageExtensions{
    "app", "appex", "bundle", "component", "framework", "kext", "mdimporter", "musiclibrary", "photoslibrary",
    "playground", "plugin", "pkg", "mpkg", "prefpane", "qlgenerator", "rtfd", "saver", "xcarchive",
    "xcodeproj", "xcworkspace", "xpc",
};

class Walk {
public:
    Walk(const FileWalker::Options& options, const FileWalker::Visitor& visit, std::string root)
        : m_options(options), m_visit(visit), m_path(std::move(root))
    {
    }

    void folder(int fd, int depth)
    {
        if (m_buffers.size() < std::size_t(depth))
            m_buffers.push_back(std::make_unique<char[]>(kBufferBytes));
        char* buffer = m_buffers[std::size_t(depth - 1)].get();
        forEachFolderEntry(fd, buffer, kBufferBytes,
                           [&](const dirent64& entry) { return visitEntry(fd, entry.d_name, depth); });
    }

private:
    // False once the visitor asked to stop.
    bool visitEntry(int fd, const char* name, int depth)
    {
        const std::string_view view(name);
        if (m_options.skipHidden && view.front() == '.')
            return true;
        struct stat info {};
        if (fstatat(fd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            return true;
        const std::size_t parentLength = m_path.size();
        m_path += '/';
        m_path += view;
        const FileWalker::Step step = m_visit({view, m_path, info, depth});
        if (step == FileWalker::Step::proceed && S_ISDIR(info.st_mode) &&
            !(m_options.skipPackageContents && FileWalker::isPackageName(view)))
            enter(fd, name, depth + 1);
        m_path.resize(parentLength);
        if (step == FileWalker::Step::stop)
            m_stopped = true;
        return !m_stopped;
    }

    void enter(int parent, const char* name, int depth)
    {
        const UniqueFd child(openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (child.get() >= 0)
            folder(child.get(), depth);
    }

    const FileWalker::Options& m_options;
    const FileWalker::Visitor& m_visit;
    std::string m_path;
    std::vector<std::unique_ptr<char[]>> m_buffers;
    bool m_stopped = false;
};

}  // namespace

bool FileWalker::walk(const QString& root, const Options& options, const Visitor& visit)
{
    std::string path = QFile::encodeName(root).toStdString();
    const UniqueFd fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (path == "/")
        path.clear();
    Walk(options, visit, std::move(path)).folder(fd.get(), 1);
    return true;
}

qint64 FileWalker::allocatedSize(const struct stat& info)
{
    constexpr qint64 kBlock = 512;
    if (info.st_blocks <= 0)
        return 0;
    return info.st_blocks > std::numeric_limits<qint64>::max() / kBlock ? std::numeric_limits<qint64>::max()
                                                                        : qint64(info.st_blocks) * kBlock;
}

QDateTime FileWalker::modified(const struct stat& info)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1'000'000, Qt::UTC);
}

bool FileWalker::isPackageName(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return false;
    std::string extension(name.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return std::find(kPackageExtensions.begin(), kPackageExtensions.end(), extension) != kPackageExtensions.end();
}

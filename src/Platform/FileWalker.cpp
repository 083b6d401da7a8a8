#include "Platform/FileWalker.h"

#include "Platform/FolderEntries.h"
#include "Platform/RawName.h"
#include "Platform/UniqueFd.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

constexpr std::array<std::string_view, 21> kPackageExtensions{
    "app", "appex", "bundle", "component", "framework", "kext", "mdimporter", "musiclibrary", "photoslibrary",
    "playground", "plugin", "pkg", "mpkg", "prefpane", "qlgenerator", "rtfd", "saver", "xcarchive",
    "xcodeproj", "xcworkspace", "xpc",
};

// A folder being visited: its open descriptor and the names of its entries not visited yet. The
// listing is read in full when the folder is entered, through the walk's one buffer, so a deep
// tree costs its open folders and their names, never a buffer or a call frame per level.
struct Frame {
    UniqueFd fd;
    std::string names;       // "\0"-terminated, in listing order
    std::size_t next = 0;    // where the next name starts in `names`
    std::size_t pathLength;  // of the walk's path while its entries are visited
    int depth;               // of its entries
    bool finished() const { return next >= names.size(); }
};

class Walk {
public:
    Walk(const FileWalker::Options& options, const FileWalker::Visitor& visit, std::string root)
        : m_options(options), m_visit(visit), m_path(std::move(root))
    {
    }

    void run(UniqueFd root)
    {
        struct stat info {};
        if (fstat(root.get(), &info) != 0)
            return;
        m_device = info.st_dev;
        m_entered.insert({info.st_dev, info.st_ino});
        m_stack.push_back(frameOf(std::move(root), 1));
        while (!m_stack.empty() && !m_stopped) {
            if (m_stack.back().finished())
                m_stack.pop_back();
            else
                visitNext();
        }
    }

private:
    Frame frameOf(UniqueFd fd, int depth)
    {
        Frame frame{std::move(fd), {}, 0, m_path.size(), depth};
        forEachFolderEntry(frame.fd.get(), m_buffer.get(), kBufferBytes, [&](const dirent64& entry) {
            if (!(m_options.skipHidden && entry.d_name[0] == '.'))
                frame.names.append(entry.d_name).push_back('\0');
            return true;
        });
        return frame;
    }

    void visitNext()
    {
        Frame& frame = m_stack.back();
        const char* name = frame.names.c_str() + frame.next;
        const std::string_view view(name);
        frame.next += view.size() + 1;
        struct stat info {};
        if (fstatat(frame.fd.get(), name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            return;
        m_path.resize(frame.pathLength);
        m_path += '/';
        m_path += view;
        const FileWalker::Step step = m_visit({view, m_path, info, frame.depth});
        if (step == FileWalker::Step::stop)
            m_stopped = true;
        else if (step == FileWalker::Step::proceed && S_ISDIR(info.st_mode) &&
                 !(m_options.skipPackageContents && FileWalker::isPackageName(view)))
            enter(name, info);
    }

    // Another file system, or a folder already entered (a bind mount of one), is left out.
    void enter(const char* name, const struct stat& info)
    {
        if (info.st_dev != m_device || !m_entered.insert({info.st_dev, info.st_ino}).second)
            return;
        Frame& parent = m_stack.back();
        UniqueFd child(openat(parent.fd.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!child.isOpen())
            return;
        const int depth = parent.depth + 1;
        // A parent with nothing left to visit goes first, so a long chain keeps one folder open.
        if (parent.finished())
            m_stack.pop_back();
        m_stack.push_back(frameOf(std::move(child), depth));
    }

    struct Identity {
        dev_t device;
        ino_t inode;
        bool operator==(const Identity&) const = default;
    };
    struct IdentityHash {
        std::size_t operator()(const Identity& id) const { return std::hash<ino_t>()(id.inode) * 31 + id.device; }
    };

    const FileWalker::Options& m_options;
    const FileWalker::Visitor& m_visit;
    std::string m_path;
    std::unique_ptr<char[]> m_buffer = std::make_unique<char[]>(kBufferBytes);
    std::vector<Frame> m_stack;
    std::unordered_set<Identity, IdentityHash> m_entered;
    dev_t m_device = 0;
    bool m_stopped = false;
};

}  // namespace

bool FileWalker::walk(const QString& root, const Options& options, const Visitor& visit)
{
    std::string path = RawName::toBytes(root).toStdString();
    UniqueFd fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.isOpen())
        return false;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (path == "/")
        path.clear();
    Walk(options, visit, std::move(path)).run(std::move(fd));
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

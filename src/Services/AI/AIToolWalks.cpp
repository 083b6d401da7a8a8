#include "Services/AI/AIToolWalks.h"

#include "Models/JunkItem.h"
#include "Platform/FileWalker.h"
#include "Platform/StandardPath.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace AIToolWalks {

namespace {

const std::array<QString, 4> kVirtualRoots{QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev"),
                                           QStringLiteral("/run")};

// The devices of the virtual roots that are mounts of their own. A root on the device of "/" says
// nothing (in a container /run is often a plain folder), so it is judged by its path alone.
const std::vector<dev_t>& virtualDevices()
{
    static const std::vector<dev_t> devices = [] {
        std::vector<dev_t> found;
        struct stat top {};
        if (::stat("/", &top) != 0)
            return found;
        for (const QString& root : kVirtualRoots) {
            struct stat info {};
            if (::stat(QFile::encodeName(root).constData(), &info) == 0 && info.st_dev != top.st_dev)
                found.push_back(info.st_dev);
        }
        return found;
    }();
    return devices;
}

bool onVirtualDevice(dev_t device)
{
    const std::vector<dev_t>& devices = virtualDevices();
    return std::find(devices.begin(), devices.end(), device) != devices.end();
}

// The path a walk's root text leads to, links and "." and ".." resolved; its own standard form
// when it leads nowhere (the walk then finds nothing).
QString resolved(const QString& root)
{
    char* real = ::realpath(QFile::encodeName(root).constData(), nullptr);
    if (!real)
        return StandardPath::of(root);
    const QString path = QFile::decodeName(real);
    std::free(real);
    return path;
}

// Judges a walk by where it really is: its root resolved and every folder entered by its device
// and by its path below that resolved root (the walk follows no link, so that path is the
// folder's own). A root that is virtual is refused whatever it is called.
class VirtualGuard {
public:
    explicit VirtualGuard(const QString& root)
        : m_resolved(resolved(root))
        , m_givenLength(walkedRoot(root).size())
    {
        struct stat info {};
        m_refused = isVirtualFileSystem(m_resolved)
            || (::stat(QFile::encodeName(m_resolved).constData(), &info) == 0 && onVirtualDevice(info.st_dev));
        for (const QString& virtualRoot : kVirtualRoots)
            m_reachable = m_reachable || StandardPath::isAtOrUnder(virtualRoot, m_resolved);
        if (m_resolved == QLatin1String("/"))
            m_resolved.clear();  // entries are then "/" + name, as the walk joins them
    }
    bool refused() const { return m_refused; }
    bool enters(const FileWalker::Entry& entry) const
    {
        if (!S_ISDIR(entry.info.st_mode))
            return false;
        if (onVirtualDevice(entry.info.st_dev))
            return true;
        return m_reachable && isVirtualFileSystem(m_resolved + QString::fromUtf8(entry.path.substr(m_givenLength)));
    }

private:
    // The root as the walk writes it at the start of every entry's path.
    static QByteArray walkedRoot(const QString& root)
    {
        QByteArray path = QFile::encodeName(root);
        while (path.size() > 1 && path.endsWith('/'))
            path.chop(1);
        return path == "/" ? QByteArray() : path;
    }

    QString m_resolved;
    std::size_t m_givenLength;
    bool m_refused = false;
    bool m_reachable = false;
};

FSItem itemOf(const FileWalker::Entry& entry)
{
    return {QString::fromUtf8(entry.path), entrySize(entry.info), FileWalker::modified(entry.info), S_ISDIR(entry.info.st_mode)};
}

bool inSkipSet(std::string_view name)
{
    static constexpr std::array<std::string_view, 9> skip{".git", ".svn", ".hg", "Library", "Applications", "System",
                                                          ".Trash", ".cache", "node_modules_backup"};
    return std::find(skip.begin(), skip.end(), name) != skip.end();
}

constexpr FileWalker::Options kBounded{.skipHidden = true, .skipPackageContents = true};

}  // namespace

QDateTime distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

qint64 entrySize(const struct stat& info)
{
    return S_ISDIR(info.st_mode) ? 0 : FileWalker::allocatedSize(info);
}

bool isVirtualFileSystem(const QString& path)
{
    const QString standard = StandardPath::of(path);
    return std::any_of(kVirtualRoots.begin(), kVirtualRoots.end(),
                       [&](const QString& root) { return StandardPath::isAtOrUnder(standard, root); });
}

qint64 folderSize(const QString& folder)
{
    const VirtualGuard guard(folder);
    if (guard.refused())
        return 0;
    qint64 total = 0;
    FileWalker::walk(folder, {.skipHidden = false, .skipPackageContents = false}, [&](const FileWalker::Entry& entry) {
        if (guard.enters(entry))
            return FileWalker::Step::skipContents;
        total = saturatingAdd(total, entrySize(entry.info));
        return FileWalker::Step::proceed;
    });
    return total;
}

QList<FSItem> listChildren(const QString& folder)
{
    QList<FSItem> items;
    if (VirtualGuard(folder).refused())
        return items;
    FileWalker::walk(folder, {.skipHidden = true}, [&](const FileWalker::Entry& entry) {
        items.append(itemOf(entry));
        return FileWalker::Step::skipContents;
    });
    return items;
}

QList<FolderMatch> enumerateFolderMatches(const QString& root, const QString& folderName, int limit, qint64 minSizeBytes)
{
    QList<FolderMatch> matches;
    const VirtualGuard guard(root);
    if (guard.refused())
        return matches;
    const QByteArray wanted = folderName.toUtf8();
    FileWalker::walk(root, kBounded, [&](const FileWalker::Entry& entry) {
        if (!S_ISDIR(entry.info.st_mode))
            return FileWalker::Step::proceed;
        if (inSkipSet(entry.name) || guard.enters(entry))
            return FileWalker::Step::skipContents;
        if (entry.name != std::string_view(wanted.constData(), wanted.size()))
            return FileWalker::Step::proceed;
        const QString path = QString::fromUtf8(entry.path);
        const qint64 size = folderSize(path);
        if (size >= minSizeBytes)
            matches.append({path, size});
        return matches.size() >= limit ? FileWalker::Step::stop : FileWalker::Step::skipContents;
    });
    sortLargestFirst(matches);
    return matches;
}

QList<FSItem> enumerateSearch(const QString& root, const QString& needle, int limit)
{
    QList<FSItem> matches;
    const VirtualGuard guard(root);
    if (guard.refused())
        return matches;
    const qsizetype cap = 4 * qsizetype(limit);
    FileWalker::walk(root, kBounded, [&](const FileWalker::Entry& entry) {
        if (matches.size() >= cap)
            return FileWalker::Step::stop;
        if (QString::fromUtf8(entry.name.data(), qsizetype(entry.name.size())).toLower().contains(needle))
            matches.append(itemOf(entry));
        return guard.enters(entry) ? FileWalker::Step::skipContents : FileWalker::Step::proceed;
    });
    sortLargestFirst(matches);
    if (matches.size() > limit)
        matches.resize(limit);
    return matches;
}

}  // namespace AIToolWalks

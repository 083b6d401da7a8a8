#include "Services/AI/AIToolWalks.h"

#include "Models/JunkItem.h"
#include "Platform/FileWalker.h"
#include "Platform/Paths.h"
#include "Platform/StandardPath.h"

#include <algorithm>
#include <array>

namespace AIToolWalks {

namespace {

const std::array<QString, 4> kVirtualRoots{QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev"),
                                           QStringLiteral("/run")};

// Holds whether the walk below a root can reach a virtual file system at all, so the common case
// checks nothing per folder.
class VirtualGuard {
public:
    explicit VirtualGuard(const QString& root)
    {
        const QString standard = StandardPath::of(root);
        for (const QString& virtualRoot : kVirtualRoots)
            m_reachable = m_reachable || StandardPath::isAtOrUnder(virtualRoot, standard);
    }
    bool enters(const FileWalker::Entry& entry) const
    {
        return m_reachable && S_ISDIR(entry.info.st_mode) && isVirtualFileSystem(QString::fromUtf8(entry.path));
    }

private:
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
    if (isVirtualFileSystem(folder))
        return 0;
    const VirtualGuard guard(folder);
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
    if (isVirtualFileSystem(folder))
        return items;
    FileWalker::walk(folder, {.skipHidden = true}, [&](const FileWalker::Entry& entry) {
        items.append(itemOf(entry));
        return FileWalker::Step::skipContents;
    });
    return items;
}

QList<FSItem> enumerateFolder(const QString& subpath)
{
    QString folder = Paths::home() + QLatin1Char('/') + subpath;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return listChildren(folder);
}

QList<FolderMatch> enumerateFolderMatches(const QString& root, const QString& folderName, int limit, qint64 minSizeBytes)
{
    QList<FolderMatch> matches;
    if (isVirtualFileSystem(root))
        return matches;
    const VirtualGuard guard(root);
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
    if (isVirtualFileSystem(root))
        return matches;
    const VirtualGuard guard(root);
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

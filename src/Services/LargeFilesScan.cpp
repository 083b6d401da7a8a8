#include "Services/LargeFilesService.h"

#include "Platform/FileWalker.h"
#include "Platform/Paths.h"
#include "Platform/StandardPath.h"
#include "Platform/UserDirs.h"
#include "Services/FS.h"

#include <QByteArrayView>
#include <QFile>
#include <algorithm>
#include <set>
#include <string>

namespace LargeFilesService {

namespace {

struct Root {
    const char* userDirKey;  // the XDG user folder that stands for it, if any
    const char* relative;    // else this, under the home folder
};

constexpr Root kDownloads{"DOWNLOAD", "Downloads"};
constexpr Root kRoots[] = {
    {"DOCUMENTS", "Documents"},
    {"VIDEOS", "Videos"},
    {nullptr, "Movies"},  // where a home brought over from another system keeps its films
    {"PICTURES", "Pictures"},
    {"MUSIC", "Music"},
    {"DESKTOP", "Desktop"},
    {nullptr, "Library/Logs"},
    {nullptr, ".ollama/models"},
    {nullptr, ".cache/huggingface/hub"},
    {nullptr, "Library/Caches/huggingface/hub"},
    {nullptr, ".cache/lm-studio/models"},
    {nullptr, "Library/Application Support/LM Studio/models"},
};

QString folderOf(const Root& root, const QString& home)
{
    if (root.userDirKey) {
        if (const auto folder = UserDirs::folder(QString::fromLatin1(root.userDirKey)))
            return *folder;
    }
    return StandardPath::of(home + QLatin1Char('/') + QString::fromUtf8(root.relative));
}

LargeFile recordOf(const FileWalker::Entry& entry, qint64 size)
{
    const QString path = QString::fromUtf8(entry.path.data(), qsizetype(entry.path.size()));
    return LargeFile{
        .id = path,
        .name = QString::fromUtf8(entry.name.data(), qsizetype(entry.name.size())),
        .kind = kind(path),
        .sizeBytes = size,
        .modified = FileWalker::modified(entry.info),
        .path = QUrl::fromLocalFile(path),
        .folder = FS::relativeFolder(path),
    };
}

// The other roots that lie inside `root`: its walk leaves them to their own turn, so no file is
// listed twice when two user folders nest.
std::set<std::string, std::less<>> nestedRoots(const QStringList& roots, const QString& root)
{
    std::set<std::string, std::less<>> nested;
    for (const QString& other : roots) {
        if (other != root && StandardPath::isAtOrUnder(other, root))
            nested.insert(QFile::encodeName(other).toStdString());
    }
    return nested;
}

// Appends what qualifies under `root` until `found` holds `maxFiles` files.
void walkRoot(const QString& root, const QStringList& roots, qsizetype maxFiles, QList<LargeFile>& found)
{
    const auto nested = nestedRoots(roots, root);
    const FileWalker::Options options{.skipHidden = true, .skipPackageContents = true};
    FileWalker::walk(root, options, [&](const FileWalker::Entry& entry) {
        if (S_ISDIR(entry.info.st_mode) && !nested.empty() && nested.contains(entry.path))
            return FileWalker::Step::skipContents;
        if (!S_ISREG(entry.info.st_mode))
            return FileWalker::Step::proceed;
        const qint64 size = FileWalker::allocatedSize(entry.info);
        // A path that is not UTF-8 could be neither shown nor stored, nor found again from its text.
        if (size < kMinimumBytes || !QByteArrayView(entry.path.data(), qsizetype(entry.path.size())).isValidUtf8())
            return FileWalker::Step::proceed;
        found.append(recordOf(entry, size));
        return found.size() >= maxFiles ? FileWalker::Step::stop : FileWalker::Step::proceed;
    });
}

}  // namespace

QStringList scanRoots(bool includeDownloads)
{
    QList<Root> order(std::begin(kRoots), std::end(kRoots));
    if (includeDownloads)
        order.insert(1, kDownloads);
    const QString home = StandardPath::of(Paths::home());
    QStringList roots;
    for (const Root& root : order) {
        const QString folder = folderOf(root, home);
        // A user folder set to the home folder means "not used"; the home folder is never walked.
        if (!StandardPath::isAtOrUnder(home, folder) && !roots.contains(folder))
            roots.append(folder);
    }
    return roots;
}

QList<LargeFile> scanSync(qsizetype maxFiles, bool includeDownloads)
{
    QList<LargeFile> found;
    const QStringList roots = scanRoots(includeDownloads);
    for (const QString& root : roots) {
        if (found.size() >= maxFiles)
            break;
        walkRoot(root, roots, maxFiles, found);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const LargeFile& a, const LargeFile& b) { return a.sizeBytes > b.sizeBytes; });
    return found;
}

Async<QList<LargeFile>> scan(const std::shared_ptr<Executor>& executor, qsizetype maxFiles, bool includeDownloads)
{
    return runAsync(executor, {}, [maxFiles, includeDownloads](std::stop_token) {
        return scanSync(maxFiles, includeDownloads);
    });
}

}  // namespace LargeFilesService

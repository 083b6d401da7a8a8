#include "Services/LargeFilesService.h"

#include "Models/JunkItem.h"
#include "Platform/StandardPath.h"
#include "Platform/Trash.h"

#include <QFile>
#include <algorithm>
#include <optional>
#include <sys/stat.h>

namespace LargeFilesService {

namespace {

bool isRegularFile(const QString& path)
{
    struct stat info {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool liesInAnyOf(const QString& path, const QStringList& roots)
{
    return std::any_of(roots.begin(), roots.end(), [&](const QString& root) {
        return path != root && StandardPath::isAtOrUnder(path, root);
    });
}

// The one place a large file is moved. The record may come from the cache or another caller, so
// it is judged again from its path: an AI model stays whatever its recorded kind says, and only a
// regular file in a folder the scan walks is moved (never a folder or a link put in its place).
std::optional<Safety::TrashedItem> moveOne(const LargeFile& file, const QStringList& roots)
{
    if (!file.path.isLocalFile())
        return std::nullopt;
    const QString path = StandardPath::of(file.path.toLocalFile());
    if (file.kind == LargeFileKind::aiModel || isAIModel(path))
        return std::nullopt;
    if (Safety::isProtected(path) || Safety::isReachedThroughLink(path) || !liesInAnyOf(path, roots) ||
        !isRegularFile(path))
        return std::nullopt;
    const auto trashed = Trash::moveToTrash(path);
    if (!trashed)
        return std::nullopt;
    return Safety::TrashedItem{path, *trashed, file.sizeBytes};
}

BatchOutcome trashAll(const std::shared_ptr<Executor>& executor, const QList<LargeFile>& files,
                      const std::function<void(double)>& progress)
{
    const QStringList roots = scanRoots(true);
    BatchOutcome outcome;
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (const auto record = moveOne(files[i], roots)) {
            outcome.trashed << *record;
            outcome.removed << files[i];
            outcome.freed = saturatingAdd(outcome.freed, std::max<qint64>(files[i].sizeBytes, 0));
        } else {
            outcome.refused << files[i];
        }
        executor->postToMain([progress, fraction = double(i + 1) / double(files.size())] { progress(fraction); });
    }
    return outcome;
}

}  // namespace

Async<BatchOutcome> trash(const std::shared_ptr<Executor>& executor, QList<LargeFile> files,
                          std::function<void(double)> progress)
{
    // No stop token: a started batch settles every file it was given.
    return runAsync(executor, {}, [executor, files = std::move(files), progress = std::move(progress)](std::stop_token) {
        return trashAll(executor, files, progress);
    });
}

}  // namespace LargeFilesService

/*
 * Takes the folders a user chose, checks each again, and moves those that pass to the Trash,
 * adding up freed bytes and skipped folders. An item goes through the protection check, an
 * existence check and the project check before it is measured and moved. The measuring has to come
 * before the move, because its result stands in when the move reports no bytes although the folder
 * is gone. The outcome belongs to the worker's task, and progress is posted to the main thread as
 * plain fractions.
 */
#include "Services/DevProjectsService.h"

#include "Models/JunkItem.h"
#include "Platform/FolderListing.h"
#include "Platform/StandardPath.h"
#include "Services/DevProjectsTables.h"
#include "Services/FS.h"
#include "Services/Safety.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>

namespace DevProjectsService {

namespace {

constexpr qsizetype kMeasureLimit = 60'000;

// Uses lstat, so a link is described as itself: a dangling link still exists, and a link to a
// folder is not a folder. A failure of any kind reads as absence.
std::optional<struct stat> statusOf(const QString& path)
{
    struct stat info {};
    if (lstat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return info;
}

bool exists(const QString& path)
{
    return statusOf(path).has_value();
}

// The folder itself, not a link in its place.
bool isFolder(const QString& path)
{
    const auto status = statusOf(path);
    return status && S_ISDIR(status->st_mode);
}

// The list may come from the cache: the folder must still be one that its project's ecosystem
// makes again, in a folder that still holds that ecosystem's marker.
bool isRegenerable(const QString& path, const QString& name)
{
    const QString relative = name.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
    if (relative.isEmpty() || !path.endsWith(QLatin1Char('/') + relative) || !isFolder(path))
        return false;
    // The extra 1 removes the slash: "/home/u/app/vendor/bundle" minus the 13 characters of
    // "vendor/bundle" and that slash leaves "/home/u/app". For a project at the root nothing
    // remains, hence the "/" below.
    const QString project = path.chopped(relative.size() + 1);
    const QString folder = project.isEmpty() ? QStringLiteral("/") : project;
    const auto listing = FolderListing::open(AT_FDCWD, QFile::encodeName(folder).toStdString());
    if (!listing)
        return false;
    QSet<QString> markers;
    for (const FolderListing::Entry& entry : listing->entries()) {
        if (DevProjectsTables::isMarker(entry.name))
            markers.insert(QString::fromStdString(entry.name));
    }
    const auto spec = matchingStack(markers);
    return spec && spec->cleanables.contains(name);
}

void cleanOne(const DevCleanable& cleanable, CleanOutcome& outcome)
{
    const QString path = StandardPath::of(cleanable.path.toLocalFile());
    if (!cleanable.path.isLocalFile() || Safety::isProtected(path)) {
        ++outcome.skipped;
        return;
    }
    if (!exists(path))
        return;  // gone since the scan: nothing to move, nothing kept
    if (!isRegenerable(path, cleanable.name)) {
        ++outcome.skipped;
        return;
    }
    const qint64 measured = FS::measure(path, false, kMeasureLimit).size;
    // A move that returns 0 is ambiguous, so the disk decides: if the path still exists it was
    // kept, otherwise the earlier measurement counts as freed.
    if (const qint64 moved = Safety::safeTrash(path, true); moved > 0)
        outcome.freed = saturatingAdd(outcome.freed, moved);
    else if (exists(path))
        ++outcome.skipped;
    else
        outcome.freed = saturatingAdd(outcome.freed, measured);
}

}  // namespace

Async<CleanOutcome> clean(const std::shared_ptr<Executor>& executor, QList<DevCleanable> cleanables,
                          std::function<void(double)> onProgress)
{
    return runAsync(executor, {}, [executor, cleanables = std::move(cleanables), onProgress = std::move(onProgress)](std::stop_token) {
        CleanOutcome outcome;
        for (qsizetype i = 0; i < cleanables.size(); ++i) {
            cleanOne(cleanables[i], outcome);
            // Skipped and vanished folders advance the progress too, so it reaches 1 after the
            // last one.
            if (onProgress)
                executor->postToMain([onProgress, fraction = double(i + 1) / double(cleanables.size())] { onProgress(fraction); });
        }
        return outcome;
    });
}

}  // namespace DevProjectsService

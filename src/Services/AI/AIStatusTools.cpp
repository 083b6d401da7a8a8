/*
 * Builds the tools that report on the computer's state: storage, volumes, Trash, past cleanups,
 * app updates and large files. Each factory returns a description for the model, an input schema
 * and a function that hands its work to deferred(). What belongs to the application's store is
 * read through onMain() and copied, and the JSON is then put together outside that step; the other
 * tools measure the disk directly. Byte counts leave as doubles, which are exact up to 2^53.
 */
#include "Models/Json.h"
#include "Platform/FolderListing.h"
#include "Platform/Paths.h"
#include "Services/AI/AIToolStore.h"
#include "Services/AI/AITools.h"
#include "Services/AI/AIToolWalks.h"
#include "Services/DiskService.h"
#include "Services/DunlinService.h"
#include "Services/LargeFilesService.h"

#include <QFile>
#include <QJsonArray>
#include <algorithm>
#include <fcntl.h>

namespace AITools {

namespace {

// The store's first figures, for an answer without a store (nothing is cleanable before a scan).
StorageSummary placeholderSummary()
{
    // The values are positional, so they must follow the order in which StorageSummary declares
    // its fields.
    return {512'000'000'000, 361'800'000'000, 0, 14'600'000'000, 76'300'000'000, 128'400'000'000, 51'900'000'000};
}

// What is left of a total, never below 0: figures taken at different moments may not fit together,
// and 100 less 130 gives 0 instead of a negative size.
qint64 difference(qint64 total, qint64 part)
{
    return std::max<qint64>(0, total - part);
}

// The explorer's locations measured one after another, never two at once; a stop request (the
// turn was cancelled) terminates the running du and each later one.
QJsonArray spaceOverview(const std::stop_token& stop)
{
    // The field must be called sizeBytes, because sortLargestFirst reads that name when it is
    // given no size function.
    struct Sized {
        DunlinService::OverviewLocation location;
        qint64 sizeBytes;
    };
    QList<Sized> sized;
    // A location without a measurement counts as 0 and stays in the list, so one failure does not
    // hide a folder from the answer.
    for (const DunlinService::OverviewLocation& location : DunlinService::overviewLocations())
        sized.append({location, DunlinService::measureNow(location.path, stop).value_or(0)});
    // The sort is stable, so locations of equal size, such as several at 0, keep the order of
    // overviewLocations().
    AIToolWalks::sortLargestFirst(sized);
    QJsonArray result;
    for (const Sized& each : sized)
        result.append(QJsonObject{{"name", each.location.name}, {"path", each.location.path}, {"sizeBytes", double(each.sizeBytes)}});
    return result;
}

// Counts only the direct entries but sums the whole tree: a trashed folder with 1,000 files in it
// is one item, with the size of all its files.
QJsonObject trashSummary()
{
    // In the desktop Trash layout the trashed items lie in "files", while their records lie beside
    // it in "info" and must not be counted.
    const QString files = Paths::trashFolder() + QStringLiteral("/files");
    const auto listing = FolderListing::open(AT_FDCWD, QFile::encodeName(files).toStdString());
    // A folder that cannot be opened, for instance because nothing was ever trashed, gives 0 items
    // instead of an error.
    const qsizetype count = listing ? qsizetype(listing->entries().size()) : 0;
    return {{"path", files}, {"itemCount", double(count)}, {"sizeBytes", double(AIToolWalks::folderSize(files))}};
}

}  // namespace

// The function keeps its own copy of the environment, because it is called long after this factory
// has returned.
LLM::Tool storageSummaryTool(const Environment& environment)
{
    return {
        QStringLiteral("Return a snapshot of the computer's storage: total, used, free, and per-category footprints (system, apps, "
                       "media, documents, cleanable)."),
        emptyInputSchema(),
        [environment](const QJsonValue&) -> LLM::ToolOutput {
            return deferred([environment] {
                // The placeholder stands in for two cases: there is no store, or the store has no
                // summary to give.
                const StorageSummary s = onMain(environment.executor, [store = environment.store] {
                    return store ? store->storage().value_or(placeholderSummary()) : placeholderSummary();
                });
                // Free space is what userCapacity() leaves after the used bytes, not the plain
                // total less used, so used and free need not add up to totalBytes.
                return QJsonValue(QJsonObject{
                    {"totalBytes", double(s.totalBytes)}, {"usedBytes", double(s.usedBytes)},
                    {"freeBytes", double(difference(userCapacity(s), s.usedBytes))}, {"cleanableBytes", double(s.cleanableBytes)},
                    {"systemBytes", double(s.systemBytes)}, {"appsBytes", double(s.appsBytes)},
                    {"mediaBytes", double(s.mediaBytes)}, {"documentsBytes", double(s.documentsBytes)}});
            });
        },
    };
}

// Needs only the turn's stop token: cancelling the turn then reaches the measurement that is
// running, and nothing here touches the store.
LLM::Tool spaceOverviewTool(const Environment& environment)
{
    return {
        QStringLiteral("Return the top-level folder sizes on the user's computer (Desktop, Downloads, Documents, Videos, Pictures, "
                       "Music, ~/Library, ~/Developer, etc.). Great first call when the user asks \"what's using my space\" — "
                       "cheaper than a full scan. Sorted largest first."),
        emptyInputSchema(),
        [stop = environment.turnStop](const QJsonValue&) -> LLM::ToolOutput {
            return deferred([stop] { return QJsonValue(spaceOverview(stop)); });
        },
    };
}

LLM::Tool mountedVolumesTool()
{
    return {
        QStringLiteral("List every mounted volume on this computer (internal + external drives). Each entry has total and available "
                       "bytes plus filesystem info. Use for \"how full is my external drive\"."),
        emptyInputSchema(),
        [](const QJsonValue&) -> LLM::ToolOutput {
            return deferred([] {
                QJsonArray result;
                // Used space is what remains after both the available and the reserved bytes: a
                // total of 100 with 60 available and 5 reserved gives 35. Each subtraction stops
                // at 0 by itself.
                for (const MountedVolume& v : DiskService::mountedVolumes())
                    result.append(QJsonObject{{"name", v.name}, {"path", v.mountPath}, {"filesystem", v.filesystem},
                                              {"totalBytes", double(v.totalBytes)}, {"availableBytes", double(v.availableBytes)},
                                              {"usedBytes", double(difference(difference(v.totalBytes, v.availableBytes), v.reservedBytes))},
                                              {"isRemovable", v.isRemovable}, {"isInternal", v.isInternal},
                                              {"isRoot", v.mountPath == QLatin1String("/")}});
                return QJsonValue(result);
            });
        },
    };
}

LLM::Tool trashSummaryTool()
{
    return {
        QStringLiteral("Return the total size and item count of the user's Trash. Answers \"how much is in my Trash\"."),
        emptyInputSchema(),
        [](const QJsonValue&) -> LLM::ToolOutput { return deferred([] { return QJsonValue(trashSummary()); }); },
    };
}

LLM::Tool recentActivityTool(const Environment& environment)
{
    return {
        QStringLiteral("Return the cleanup activity log — most recent first. Each entry has a title, date, and bytes freed "
                       "(when applicable). Use for \"how much have I freed this week\" or \"when was my last cleanup\"."),
        schemaWithLimit(QStringLiteral("Max entries (cap 100)")),
        [environment](const QJsonValue& input) -> LLM::ToolOutput {
            // The limit is worked out from the input before the work starts: a missing one gives
            // 20, 0 gives 1 and 500 gives 100.
            return deferred([environment, count = limit(input, 20, 100)] {
                // The list is returned by value, so the loop below works on a copy while the main
                // thread may go on changing the store's own.
                const QList<ActivityEvent> events = onMain(environment.executor, [store = environment.store] {
                    return store ? store->activity() : QList<ActivityEvent>();
                });
                QJsonArray result;
                // first() must not be asked for more than the list holds, hence the minimum: 3
                // events with a count of 20 give 3. Nothing is sorted here, so "most recent first"
                // rests on the store's order. An event without freed bytes reports null, which the
                // model can tell from 0.
                for (const ActivityEvent& e : events.first(std::min<qsizetype>(count, events.size())))
                    result.append(QJsonObject{{"id", e.id}, {"title", e.title}, {"subtitle", e.subtitle},
                                              {"date", Json::formatDate(e.date)},
                                              {"bytesFreed", e.bytesFreed ? QJsonValue(double(*e.bytesFreed)) : QJsonValue()}});
                return QJsonValue(result);
            });
        },
    };
}

// Joins the store's known updates with its installed applications by bundle identifier; it starts
// no update check itself.
LLM::Tool appUpdatesTool(const Environment& environment)
{
    return {
        QStringLiteral("List installed apps that have a pending App Store update. Returns the current version and the latest "
                       "available. Empty if the user has never opened the Applications page (which triggers the check)."),
        emptyInputSchema(),
        [environment](const QJsonValue&) -> LLM::ToolOutput {
            return deferred([environment] {
                // Both lists are taken in one step on the main thread, so they describe the same
                // moment.
                const auto [apps, updates] = onMain(environment.executor, [store = environment.store] {
                    return store ? std::pair(store->appEntries(), store->appUpdates())
                                 : std::pair(QList<AppEntry>(), QHash<QString, AppUpdateInfo>());
                });
                // The first installed application of a bundle identifier describes it.
                QHash<QString, AppEntry> byBundle;
                // insert() would replace an earlier entry, so the contains() check is what lets
                // the first one win.
                for (const AppEntry& app : apps)
                    if (!byBundle.contains(app.bundleID))
                        byBundle.insert(app.bundleID, app);
                QJsonArray result;
                // A QHash has no fixed order, so the entries of the answer come in no particular
                // order.
                for (auto it = updates.begin(); it != updates.end(); ++it) {
                    const auto app = byBundle.constFind(it.key());
                    // An update is dropped when its application is not in the list, or when the
                    // installed version has already caught up with it.
                    if (app == byBundle.constEnd() || !AppUpdateInfo::isNewer(it->latestVersion, app->version))
                        continue;
                    result.append(QJsonObject{{"name", app->name}, {"bundleID", it.key()}, {"currentVersion", app->version},
                                              {"latestVersion", it->latestVersion}, {"path", app->url.toLocalFile()}});
                }
                return QJsonValue(result);
            });
        },
    };
}

LLM::Tool largeFilesTool()
{
    return {
        QStringLiteral("List large files under the user's personal folders (Documents, Downloads, Videos, Pictures, Music, "
                       "Desktop, Logs, plus AI-model caches). Files smaller than 500 MB are never returned."),
        schemaWithLimit(QStringLiteral("Max files to return (cap 150)")),
        [](const QJsonValue& input) -> LLM::ToolOutput {
            return deferred([count = limit(input, 30, 150)] {
                // The scan asks for 150 files, the cap of the limit, whatever the model wanted;
                // the count only cuts the result afterwards.
                const QList<LargeFile> files = LargeFilesService::scanSync(150, true);
                QJsonArray result;
                // Takes the files from the front in the order the scan returned them, and all of
                // them when there are fewer than the count.
                for (const LargeFile& f : files.first(std::min<qsizetype>(count, files.size())))
                    result.append(QJsonObject{{"path", f.path.toLocalFile()}, {"name", f.name}, {"sizeBytes", double(f.sizeBytes)},
                                              {"kind", rawValue(f.kind)}, {"folder", f.folder},
                                              {"modified", Json::formatDate(f.modified)}});
                return QJsonValue(result);
            });
        },
    };
}

}  // namespace AITools

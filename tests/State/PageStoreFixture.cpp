/*
 * This sets up a store whose page services are under the test's control: history, apps, large
 * files, developer projects and overview locations. Nearly all of the installed functions record
 * their arguments with a promise and return its future, so a call stays open until a test resolves
 * that record. makeStore installs these fakes together with the junk ones before the store takes
 * the dependencies over. The remaining helpers build sample records and batch results without
 * touching the disk.
 */
#include "State/PageStoreFixture.h"

#include <QFileInfo>
#include <QTimeZone>

namespace {

// Records are saved to the cache, which takes only valid dates.
const QDateTime kModified(QDate(2026, 1, 2), QTime(3, 4), QTimeZone::utc());

}  // namespace

void FakePageServices::install(AppStateDependencies& deps)
{
    const auto executor = deps.executor;
    // emplace_back returns a reference to the stored promise, so the future handed to the store
    // belongs to the one a test can reach and resolve.
    deps.recentActivity = [this, executor] { return engineHistory.emplace_back(executor).async(); };
    deps.scanApps = [this, executor] { return appScans.emplace_back(executor).async(); };
    deps.checkAppUpdates = [this, executor](QStringList ids) {
        return updateLookups.emplace_back(UpdateLookup{std::move(ids), Promise<AppState::AppUpdates>(executor)}).result.async();
    };
    deps.uninstallApp = [this, executor](const AppEntry& app) {
        return uninstalls.emplace_back(Uninstall{app, Promise<bool>(executor)}).result.async();
    };
    deps.scanLargeFiles = [this, executor](qsizetype maxFiles, bool includeDownloads) {
        return largeScans.emplace_back(LargeScan{maxFiles, includeDownloads, Promise<QList<LargeFile>>(executor)}).result.async();
    };
    // The list is read from the fake at each call, so a test can still change it after the store
    // is made.
    deps.devRoots = [this] { return devRoots; };
    deps.scanDevProjects = [this, executor](QStringList roots, int maxDepth, std::function<void(double)> progress) {
        return devScans.emplace_back(DevScan{std::move(roots), maxDepth, std::move(progress), Promise<QList<DevProject>>(executor)})
            .result.async();
    };
    deps.trashLargeFiles = [this, executor](QList<LargeFile> files, std::function<void(double)> progress) {
        return largeTrashes
            .emplace_back(LargeTrash{std::move(files), std::move(progress), Promise<LargeFilesService::BatchOutcome>(executor)})
            .result.async();
    };
    deps.cleanDevFolders = [this, executor](QList<DevCleanable> folders, std::function<void(double)> progress) {
        return devCleans.emplace_back(DevClean{std::move(folders), std::move(progress), Promise<DevProjectsService::CleanOutcome>(executor)})
            .result.async();
    };
    deps.overviewLocations = [this] { return locations; };
    // Results go through the onResult handler, one call at a time if a test wants, while the
    // promise carries no value and only marks the end. The stop token is kept so that a test can
    // see whether the store asked the measurement to stop.
    deps.measureLocations = [this, executor](QList<DunlinService::OverviewLocation> list, DunlinService::MeasureResult onResult,
                                             std::stop_token stop) {
        return measures.emplace_back(Measure{std::move(list), std::move(onResult), std::move(stop), Promise<void>(executor)})
            .done.async();
    };
    deps.scanSubtree = [this, executor](QString path) {
        return walks.emplace_back(Walk{std::move(path), Promise<DunlinService::Subtree>(executor)}).result.async();
    };
}

std::unique_ptr<AppState> PageStoreFixture::makeStore(Launch launch)
{
    AppStateDependencies deps = services.dependencies();
    junk.install(deps);
    pages.install(deps);
    auto store = std::make_unique<AppState>(std::move(deps));
    // With any other launch value the work queued at launch is left waiting, so a test can look at
    // the store before the saved scan has been read back.
    if (launch == Launch::done)
        services.runTurn();  // the saved scan is read back on a worker at launch
    return store;
}

// Unlike JunkStoreFixture::item, this writes no file. The id is the full path, and the last field
// is the folder relative to the home: Videos/a.mp4 gives Videos, and a file directly in the home
// gives a single dot.
LargeFile PageStoreFixture::largeFile(const QString& relativePath, qint64 bytes) const
{
    const QString path = home.path(relativePath);
    return {path, QFileInfo(path).fileName(), LargeFileKind::movie, bytes, kModified, QUrl::fromLocalFile(path),
            QFileInfo(relativePath).path()};
}

// The refused set is matched against file ids, which for files from largeFile are full paths.
// Refused files add nothing to freed: sizes 500 and 200 with the second refused give 500.
LargeFilesService::BatchOutcome PageStoreFixture::batchFor(const QList<LargeFile>& files, const QSet<QString>& refused) const
{
    LargeFilesService::BatchOutcome outcome;
    for (const LargeFile& file : files) {
        if (refused.contains(file.id)) {
            outcome.refused << file;
            continue;
        }
        outcome.removed << file;
        outcome.trashed << Safety::TrashedItem{file.id, home.path(".local/share/Trash/files/") + file.name, file.sizeBytes};
        outcome.freed += file.sizeBytes;
    }
    return outcome;
}

// The total starts at 0 and grows with each folder, so it always matches the list: folders of 300
// and 200 bytes give 500. Nothing is created on disk, and each folder's id is its full path.
DevProject PageStoreFixture::project(const QString& path, const QList<std::pair<const char*, qint64>>& folders)
{
    DevProject p{path, QUrl::fromLocalFile(path), QFileInfo(path).fileName(), DevStack::node, {}, 0, kModified};
    for (const auto& [name, bytes] : folders) {
        const QString folder = path + QLatin1Char('/') + QLatin1String(name);
        p.cleanables << DevCleanable{folder, QUrl::fromLocalFile(folder), QString::fromLatin1(name), bytes, 1};
        p.totalCleanableBytes += bytes;
    }
    return p;
}

// The path is joined with a slash, so the folder has to be given without one at its end.
DunlinService::LensNode PageStoreFixture::node(const QString& folder, const QString& name, qint64 bytes, bool isDirectory)
{
    return {name, folder + QLatin1Char('/') + name, isDirectory, bytes, std::nullopt};
}

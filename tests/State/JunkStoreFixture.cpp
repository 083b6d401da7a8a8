/*
 * The fakes here replace the store's scan, clean and Trash restore. A scan or clean call is
 * recorded together with a promise, and the store gets the future of that promise; finishScan,
 * failScan and finishClean later resolve the latest record and run the pending work, so the store
 * has applied the result when they return. The fakes have to be installed before the store is
 * built, because it takes the dependencies over.
 */
#include "State/JunkStoreFixture.h"

#include "Services/NotificationService.h"

#include <QFileInfo>

void FakeJunkServices::install(AppStateDependencies& deps)
{
    // Copied out because the lambdas outlive this call. They also hold this, so the fake has to
    // outlive any use the store makes of them.
    const auto executor = deps.executor;
    deps.scanJunk = [this, executor](AppStateDependencies::ScanProgressHandler onProgress, std::stop_token stop) {
        scans.push_back({std::move(onProgress), std::move(stop), Promise<DunlinCleanup::ScanResult>(executor)});
        // The future is taken from the promise inside the record, which is the one a test resolves
        // later.
        return scans.back().result.async();
    };
    deps.cleanJunk = [this, executor](QList<JunkItem> items, std::function<void(double)> progress) {
        cleans.push_back({std::move(items), std::move(progress), Promise<DunlinCleanup::Outcome>(executor)});
        return cleans.back().result.async();
    };
    deps.restoreTrashed = [this](const Safety::TrashedItem& trashed) {
        // A failed restore returns before anything is recorded, so the restored list holds only
        // successes.
        if (missingFromTrash.contains(trashed.original))
            return false;
        restored << trashed.original;
        return true;
    };
}

std::unique_ptr<AppState> JunkStoreFixture::makeStore()
{
    AppStateDependencies deps = services.dependencies();
    junk.install(deps);
    auto store = std::make_unique<AppState>(std::move(deps));
    services.runTurn();  // the saved scan is read back on a worker at launch
    return store;
}

JunkItem JunkStoreFixture::item(const QString& category, const QString& relativePath, qint64 bytes) const
{
    // On disk, as a scan finds it: a relaunch sets aside what is gone.
    const QString path = QFileInfo::exists(home.path(relativePath)) ? home.path(relativePath) : home.write(relativePath, "x");
    // The size is the one the test asked for, not the size on disk, where a new file holds a
    // single character.
    return JunkItem{QUrl::fromLocalFile(path), QFileInfo(path).fileName(), category, bytes, 1, true};
}

void JunkStoreFixture::finishScan(const QList<JunkCategory>& categories)
{
    // Without a recorded run there is no last element to resolve. The assertion leaves only this
    // helper; the calling test goes on.
    ASSERT_FALSE(junk.scans.empty());
    junk.scans.back().result.resolve(categories);
    services.runPending();
}

void JunkStoreFixture::failScan(DunlinCleanup::ScanError error)
{
    ASSERT_FALSE(junk.scans.empty());
    junk.scans.back().result.resolve(std::move(error));
    services.runPending();
}

// The refused set holds full path texts. For items of 700 and 300 bytes with the second refused,
// one is removed and freed is 700. The Trash paths are only text: no file is moved.
DunlinCleanup::Outcome JunkStoreFixture::outcomeFor(const QList<JunkItem>& items, const QSet<QString>& refused) const
{
    DunlinCleanup::Outcome outcome;
    for (const JunkItem& i : items) {
        if (refused.contains(i.path.path())) {
            outcome.refused << DunlinCleanup::RefusedItem{i.path, i.name, DunlinCleanup::Refusal::protected_};
            continue;
        }
        outcome.removed << i;
        outcome.trashed << Safety::TrashedItem{i.path.path(), home.path(".local/share/Trash/files/") + i.name, i.sizeBytes};
        outcome.freed += i.sizeBytes;
    }
    return outcome;
}

void JunkStoreFixture::finishClean(const DunlinCleanup::Outcome& outcome)
{
    ASSERT_FALSE(junk.cleans.empty());
    junk.cleans.back().result.resolve(outcome);
    services.runPending();
}

QStringList pathsOf(const QList<JunkItem>& items)
{
    QStringList paths;
    for (const JunkItem& i : items)
        paths << i.path.path();
    return paths;
}

QStringList idsOf(const QList<JunkCategory>& categories)
{
    QStringList ids;
    for (const JunkCategory& c : categories)
        ids << c.id;
    return ids;
}

// A QSet has no fixed order, so its values are sorted before they are compared with a list.
QStringList sorted(const QSet<QString>& set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

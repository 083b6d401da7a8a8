#pragma once

#include "State/JunkStoreFixture.h"

#include <deque>

// Stand-ins for the page scanners, the batches and the disk explorer, each call held until the
// test resolves it. The Trash restore comes from the junk fakes.
class FakePageServices {
public:
    struct DevScan {
        QStringList roots;
        int maxDepth = 0;
        std::function<void(double)> progress;
        Promise<QList<DevProject>> result;
    };
    struct LargeScan {
        qsizetype maxFiles = 0;
        bool includeDownloads = false;
        Promise<QList<LargeFile>> result;
    };
    struct UpdateLookup {
        QStringList bundleIDs;
        Promise<AppState::AppUpdates> result;
    };
    struct Uninstall {
        AppEntry app;
        Promise<bool> result;
    };
    struct LargeTrash {
        QList<LargeFile> files;
        std::function<void(double)> progress;
        Promise<LargeFilesService::BatchOutcome> result;
    };
    struct DevClean {
        QList<DevCleanable> folders;
        std::function<void(double)> progress;
        Promise<DevProjectsService::CleanOutcome> result;
    };
    struct Measure {
        QList<DunlinService::OverviewLocation> locations;
        DunlinService::MeasureResult onResult;
        std::stop_token stop;
        Promise<void> done;
    };
    struct Walk {
        QString path;
        Promise<DunlinService::Subtree> result;
    };

    // Deques: a test keeps references to earlier calls while later ones arrive.
    std::deque<Promise<QList<ActivityEvent>>> engineHistory;
    std::deque<Promise<QList<AppEntry>>> appScans;
    std::deque<UpdateLookup> updateLookups;
    std::deque<Uninstall> uninstalls;
    std::deque<LargeScan> largeScans;
    QStringList devRoots;
    std::deque<DevScan> devScans;
    std::deque<LargeTrash> largeTrashes;
    std::deque<DevClean> devCleans;
    QList<DunlinService::OverviewLocation> locations;
    std::deque<Measure> measures;
    std::deque<Walk> walks;

    void install(AppStateDependencies& deps);
};

class PageStoreFixture : public JunkStoreFixture {
protected:
    FakePageServices pages;

    // Whether the launch's own work (reading the saved scan back, on a worker) has run.
    enum class Launch { done, pending };
    std::unique_ptr<AppState> makeStore(Launch launch = Launch::done);
    // Resolves a held call and lets the store apply it.
    template <typename T, typename... V>
    void finish(const Promise<T>& promise, V&&... value)
    {
        promise.resolve(std::forward<V>(value)...);
        services.runPending();
    }
    // A large file under the temporary home.
    LargeFile largeFile(const QString& relativePath, qint64 bytes) const;
    // A batch that moved every file it was given except the `refused` ones (by id).
    LargeFilesService::BatchOutcome batchFor(const QList<LargeFile>& files, const QSet<QString>& refused = {}) const;
    static DevProject project(const QString& path, const QList<std::pair<const char*, qint64>>& folders);
    static DunlinService::LensNode node(const QString& folder, const QString& name, qint64 bytes, bool isDirectory = true);
};

// The ids of any list of records, in order.
template <typename T>
QStringList idsOf(const QList<T>& records)
{
    QStringList ids;
    for (const T& record : records)
        ids << record.id;
    return ids;
}

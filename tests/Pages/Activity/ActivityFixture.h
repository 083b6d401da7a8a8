#pragma once

#include "Models/ActivityEvent.h"
#include "Pages/Activity/ActivityPageModel.h"
#include "Platform/Defaults.h"
#include "Services/ActivityLog.h"
#include "Services/Persistence.h"
#include "Services/SchemaMigrations.h"
#include "State/PageStoreFixture.h"

#include <optional>

// The activity page's tests over the shared store fakes: a store launched with a storage summary
// and a history an earlier run saved, whose disk measures as that summary says.
class ActivityFixture : public PageStoreFixture {
protected:
    // Work left queued holds the executor, and the executor holds it: neither would ever go.
    ~ActivityFixture() override { services.runPending(); }

    std::unique_ptr<AppState> storeWith(const StorageSummary& storage = {}, const QList<ActivityEvent>& history = {})
    {
        services.capacities = {storage.totalBytes, storage.totalBytes - storage.usedBytes};
        services.measured = storage;
        Defaults::standard()->set(QStringLiteral("tk:schemaVersion"), SchemaMigrations::currentVersion);
        Persistence::save(storage, QStringLiteral("storage"));
        if (!history.isEmpty())
            Persistence::save(history, ActivityLog::cacheKey);
        return makeStore();
    }
    // What the page reads itself: `volumes`, on the fakes' executor.
    ActivityPageModel::Sources sources()
    {
        return {services.executor(), [this] { return volumes; }};
    }
    // Runs what is queued; every request for the engine's history is answered with `engineRuns`.
    void runAll()
    {
        services.runPending();
        for (const auto& request : pages.engineHistory)
            request.resolve(engineRuns);
        services.runPending();
    }
    // A scan that finds one file of `bytes`, cleaned at once.
    void cleanOneFile(AppState& store, qint64 bytes)
    {
        const JunkItem found = item(QStringLiteral("User essentials"), QStringLiteral(".cache/thumbnails/a.png"), bytes);
        store.startScan();
        runAll();
        finishScan({{QStringLiteral("User essentials"), {found}}});
        store.clean({found});
        runAll();
        finishClean(outcomeFor({found}));
    }

    // The engine's runs the store merges into the history when it loads it.
    QList<ActivityEvent> engineRuns;
    QList<MountedVolume> volumes;
    std::unique_ptr<AppState> store;
};

// An entry of the history at a given time.
inline ActivityEvent event(const QString& id, TkIcon icon, const QDateTime& date, std::optional<qint64> bytesFreed = std::nullopt,
                           const QString& title = QStringLiteral("Something"))
{
    return {.id = id, .title = title, .subtitle = QStringLiteral("details"), .icon = icon, .date = date, .bytesFreed = bytesFreed};
}

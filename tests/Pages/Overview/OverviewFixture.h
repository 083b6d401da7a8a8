#pragma once

#include "Platform/Defaults.h"
#include "Services/Persistence.h"
#include "Services/SchemaMigrations.h"
#include "State/PageStoreFixture.h"

#include <optional>

// The overview's tests over the shared store fakes: a store launched with the storage figures, the
// history and the last scan date an earlier run cached, whose measurement of the disk and the
// engine's history wait for the test to finish them.
class OverviewFixture : public PageStoreFixture {
public:
    struct Cached {
        std::optional<StorageSummary> storage;
        std::optional<QList<ActivityEvent>> activity;
        std::optional<QDateTime> lastScanDate;
    };

    // A history entry dated `date`.
    static ActivityEvent event(const QString& id, TkIcon icon, std::optional<qint64> bytesFreed, const QDateTime& date)
    {
        return {.id = id, .title = QStringLiteral("Entry ") + id, .subtitle = QStringLiteral("detail"), .icon = icon,
                .date = date, .bytesFreed = bytesFreed};
    }

protected:

    std::unique_ptr<AppState> storeWith(const Cached& cached = {})
    {
        // The run that saved the caches also brought the preferences to the current layout.
        Defaults::standard()->set(QStringLiteral("tk:schemaVersion"), SchemaMigrations::currentVersion);
        if (cached.storage)
            Persistence::save(*cached.storage, QStringLiteral("storage"));
        if (cached.activity)
            Persistence::save(*cached.activity, QStringLiteral("activity"));
        if (cached.lastScanDate)
            Persistence::save(*cached.lastScanDate, QStringLiteral("lastScanDate"));
        return makeStore();
    }
    void finishMeasurement(const StorageSummary& measured)
    {
        services.measured = measured;
        services.runPending();
    }
    void finishEngineHistory(const QList<ActivityEvent>& runs) { finish(pages.engineHistory.back(), runs); }
};

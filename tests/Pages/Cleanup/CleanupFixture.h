#pragma once

#include "Platform/Defaults.h"
#include "Services/Persistence.h"
#include "Services/SchemaMigrations.h"
#include "State/PageStoreFixture.h"

// The page tests' store over the shared fakes, with the steps of a scan and a clean they drive.
class CleanupFixture : public PageStoreFixture {
protected:
    // The store as a launch leaves it after an earlier run saved these results.
    std::unique_ptr<AppState> storeWithCachedResults(const QList<JunkCategory>& results, Launch launch = Launch::done)
    {
        // The run that saved the results also brought the preferences to the current layout.
        Defaults::standard()->set(QStringLiteral("tk:schemaVersion"), SchemaMigrations::currentVersion);
        Persistence::save(results, QStringLiteral("scanResults"));
        return makeStore(launch);
    }
    // The running scan's progress, as the engine reports it.
    void report(const QString& status, const QList<DunlinCleanup::FoundSection>& found)
    {
        junk.scans.back().onProgress({.fraction = 0.4, .status = status, .found = found});
        services.runPending();
    }
    // The running clean moved every item it was given except the `refused` paths.
    void finishCleanExcept(const QSet<QString>& refused = {}) { finishClean(outcomeFor(junk.cleans.back().items, refused)); }

    std::unique_ptr<AppState> store = makeStore();
};

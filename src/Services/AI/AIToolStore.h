#pragma once

#include "Async/Async.h"
#include "Models/ActivityEvent.h"
#include "Models/AppEntry.h"
#include "Models/AppUpdateInfo.h"
#include "Models/DevProject.h"
#include "Models/JunkCategory.h"
#include "Models/StorageSummary.h"

#include <QHash>
#include <QList>
#include <optional>

// What the assistant's tools read of the application's state. Every call is made on the main
// thread and copies; when the store is gone the lists are empty.
class AIToolStore {
public:
    virtual ~AIToolStore() = default;

    // Nothing when there is no store.
    virtual std::optional<StorageSummary> storage() const = 0;
    virtual QList<ActivityEvent> activity() const = 0;
    virtual QList<AppEntry> appEntries() const = 0;
    virtual QHash<QString, AppUpdateInfo> appUpdates() const = 0;
    // Nothing when no list is held (not even an empty one).
    virtual std::optional<QList<DevProject>> devProjects() const = 0;
    // The store's developer projects, loaded first when none are held; nothing when there is no store.
    virtual std::optional<Async<QList<DevProject>>> devProjectsIfNeeded() = 0;
    virtual QList<JunkCategory> scanResults() const = 0;
};

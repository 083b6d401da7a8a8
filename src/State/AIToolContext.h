#pragma once

#include "Services/AI/AIToolStore.h"

#include <QPointer>

class AppState;

// Where the assistant's tools find the store. Held weakly: the store registers itself at the
// end of its set-up and the link clears itself when the store goes. Main thread.
class AIToolContext final : public AIToolStore {
public:
    static AIToolContext& shared();

    QPointer<AppState> appState;

    std::optional<StorageSummary> storage() const override;
    QList<ActivityEvent> activity() const override;
    QList<AppEntry> appEntries() const override;
    QHash<QString, AppUpdateInfo> appUpdates() const override;
    std::optional<QList<DevProject>> devProjects() const override;
    std::optional<Async<QList<DevProject>>> devProjectsIfNeeded() override;
    QList<JunkCategory> scanResults() const override;
};

#include "State/AIToolContext.h"

#include "Async/QtExecutor.h"
#include "Services/DevProjectsService.h"
#include "State/AppState.h"

AIToolContext& AIToolContext::shared()
{
    static AIToolContext context;
    return context;
}

std::optional<StorageSummary> AIToolContext::storage() const
{
    return appState ? std::optional(appState->storage()) : std::nullopt;
}

QList<ActivityEvent> AIToolContext::activity() const
{
    return appState ? appState->activity().value_or(QList<ActivityEvent>()) : QList<ActivityEvent>();
}

QList<AppEntry> AIToolContext::appEntries() const
{
    return appState ? appState->appEntries().value_or(QList<AppEntry>()) : QList<AppEntry>();
}

QHash<QString, AppUpdateInfo> AIToolContext::appUpdates() const
{
    return appState ? appState->appUpdates() : QHash<QString, AppUpdateInfo>();
}

std::optional<QList<DevProject>> AIToolContext::devProjects() const
{
    return appState ? appState->devProjects() : std::nullopt;
}

std::optional<Async<QList<DevProject>>> AIToolContext::devProjectsIfNeeded()
{
    if (!appState)
        return std::nullopt;
    if (const auto& held = appState->devProjects()) {
        Promise<QList<DevProject>> promise(std::make_shared<QtExecutor>());
        promise.resolve(*held);
        return promise.async();
    }
    // The store has no loader of its own yet: the scan its developer page would run, not kept.
    return DevProjectsService::scan(std::make_shared<QtExecutor>(), std::nullopt, 6, {});
}

QList<JunkCategory> AIToolContext::scanResults() const
{
    return appState ? appState->scanResults() : QList<JunkCategory>();
}

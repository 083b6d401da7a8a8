#include "State/AIToolContext.h"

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

// The saved list too when the page has not been shown yet.
QList<AppEntry> AIToolContext::appEntries() const
{
    if (!appState)
        return {};
    appState->restoreSavedApps();
    return appState->appEntries().value_or(QList<AppEntry>());
}

QHash<QString, AppUpdateInfo> AIToolContext::appUpdates() const
{
    return appState ? appState->appUpdates() : QHash<QString, AppUpdateInfo>();
}

std::optional<QList<DevProject>> AIToolContext::devProjects() const
{
    return appState ? appState->devProjects() : std::nullopt;
}

// The store's own load, so the list it finds is kept for the developer page, and a load the
// page started already is shared rather than run twice.
std::optional<Async<QList<DevProject>>> AIToolContext::devProjectsIfNeeded()
{
    return appState ? std::optional(appState->devProjectsIfNeeded()) : std::nullopt;
}

// What the review still offers: the assistant must not propose what is already in the Trash.
QList<JunkCategory> AIToolContext::scanResults() const
{
    return appState ? appState->remainingResults() : QList<JunkCategory>();
}

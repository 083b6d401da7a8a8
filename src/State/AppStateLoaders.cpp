// The page data loaders: each list is gathered the first time its page asks, then kept and
// saved; every request that comes while a load runs shares that load.

#include "State/AppState.h"

#include "Formatters/Formatters.h"
#include "Models/L10n.h"
#include "Services/ActivityLog.h"
#include "Services/Persistence.h"
#include "State/AppStateAsync.h"

#include <QPointer>
#include <algorithm>

using AppStateAsync::mapOnMain;

namespace {

constexpr qsizetype kLargeFilesCap = 150;
constexpr int kDevScanDepth = 6;

// Newest first; equal dates keep their order, so a saved entry stays ahead of an engine one.
// Only the first entry of each id is kept.
QList<ActivityEvent> mergeActivity(QList<ActivityEvent> events)
{
    // The caller passes the saved entries before the engine's. With saved a at time 10, engine b
    // at 12 and engine a at 10, the order becomes b, saved a, engine a; the loop below then drops
    // the engine's a.
    std::stable_sort(events.begin(), events.end(),
                     [](const ActivityEvent& a, const ActivityEvent& b) { return a.date > b.date; });
    QList<ActivityEvent> merged;
    QSet<QString> seen;
    for (ActivityEvent& event : events) {
        if (seen.contains(event.id))
            continue;
        // The id is copied into the set before the event is moved from, after which its fields can
        // no longer be relied on.
        seen.insert(event.id);
        merged << std::move(event);
    }
    return merged;
}

}  // namespace

// Gives the first answer that applies: the list in memory unless forced, the load already running,
// or a new load. The list and the slot are member pointers, so one template serves every page
// list.
template <typename T>
Async<QList<T>> AppState::requestLoad(bool force, LoadedList<T> list, LoadSlot<T> slot, std::function<Async<QList<T>>()> load)
{
    if (!force && this->*list)
        return AppStateAsync::ready(m_deps.executor, *(this->*list));
    if (this->*slot)
        return *(this->*slot);  // a forced request too waits for the running load
    Promise<QList<T>> result(m_deps.executor);
    // Filled before load() is called, because starting a load changes a loading flag that
    // observers may react to. A request made at that moment finds the slot and joins instead of
    // starting a second load.
    this->*slot = result.async();
    QPointer<AppState> self(this);
    load().then([self, slot, result](const QList<T>& loaded) {
        // The slot is emptied before the promise resolves, so a caller that asks again on getting
        // its answer does not join a load that has ended. The promise resolves even when the store
        // is gone.
        if (self)
            (self.data()->*slot).reset();
        result.resolve(loaded);
    });
    return result.async();
}

template <typename T>
Async<QList<T>> AppState::savedOrLoaded(const SavedList<T>& saved, bool force, std::function<Async<QList<T>>()> load)
{
    // A forced load is a rescan: what an earlier run saved no longer counts.
    const bool read = m_savedListsRead.contains(saved.key);
    // Marked as read even when forced. After a rescan, a later request therefore does not fall
    // back to the list on disk.
    m_savedListsRead.insert(saved.key);
    if (force || read)
        return load();
    // An empty saved list counts as loaded: the page shows it rather than scanning again.
    std::optional<QList<T>> list = Persistence::load<QList<T>>(saved.key, kCacheMaxAge);
    // Nothing usable is saved, for example because the list is older than kCacheMaxAge.
    if (!list)
        return load();
    assign(this->*saved.list, list, saved.listChanged);
    // The page shows the time of the save, not the time of this launch, so the age of the list
    // stays true.
    assign(this->*saved.loadedAt, Persistence::lastSaved(saved.key), saved.loadedAtChanged);
    return AppStateAsync::ready(m_deps.executor, *list);
}

Async<QList<ActivityEvent>> AppState::activityIfNeeded(bool force)
{
    // m_activity may hold the saved history alone after reloadActivity. Until the engine's runs
    // are merged in, each request counts as forced, so the list in memory is not taken as
    // complete.
    return requestLoad<ActivityEvent>(force || !m_activityMerged, &AppState::m_activity, &AppState::m_activityTask,
                                      [this] { return performActivityLoad(); });
}

Async<QList<AppEntry>> AppState::appsIfNeeded(bool force)
{
    // Decided now, as a load would start: the lookup runs when forced or when none has answered yet.
    const bool checkUpdates = force || m_appUpdates.isEmpty();
    // force works at two levels: requestLoad then skips the list in memory, and savedOrLoaded
    // skips the one on disk. checkUpdates matters only if a scan follows; a list restored from
    // disk is returned without a lookup.
    return requestLoad<AppEntry>(force, &AppState::m_appEntries, &AppState::m_appsTask, [this, force, checkUpdates] {
        return savedOrLoaded<AppEntry>(savedApps(), force, [this, checkUpdates] { return performAppsScan(checkUpdates); });
    });
}

AppState::SavedList<AppEntry> AppState::savedApps()
{
    return {QStringLiteral("apps"), &AppState::m_appEntries, &AppState::appEntriesChanged, &AppState::m_appsLoadedAt,
            &AppState::appsLoadedAtChanged};
}

// Shows the saved applications without ever scanning. If none are saved, the fallback's empty list
// is returned but not assigned, so m_appEntries stays unset; the key is marked as read, and a
// later appsIfNeeded goes straight to the scan. With a list present or a load running, nothing is
// done.
void AppState::restoreSavedApps()
{
    if (!m_appEntries && !m_appsTask)
        savedOrLoaded<AppEntry>(savedApps(), false, [this] { return AppStateAsync::ready(m_deps.executor, QList<AppEntry>{}); });
}

Async<QList<LargeFile>> AppState::largeFilesIfNeeded(bool force)
{
    // The key must equal the one performLargeFilesScan saves under, or the next launch would not
    // find the list.
    const SavedList<LargeFile> saved{QStringLiteral("largeFiles"), &AppState::m_largeFiles, &AppState::largeFilesChanged,
                                     &AppState::m_largeFilesLoadedAt, &AppState::largeFilesLoadedAtChanged};
    return requestLoad<LargeFile>(force, &AppState::m_largeFiles, &AppState::m_largeFilesTask, [this, saved, force] {
        return savedOrLoaded<LargeFile>(saved, force, [this] { return performLargeFilesScan(); });
    });
}

Async<QList<DevProject>> AppState::devProjectsIfNeeded(bool force)
{
    const SavedList<DevProject> saved{QStringLiteral("devProjects"), &AppState::m_devProjects, &AppState::devProjectsChanged,
                                      &AppState::m_devLoadedAt, &AppState::devLoadedAtChanged};
    // The key and the load times follow the same pattern as for large files: disk once per run,
    // then performDevScan.
    return requestLoad<DevProject>(force, &AppState::m_devProjects, &AppState::m_devTask, [this, saved, force] {
        return savedOrLoaded<DevProject>(saved, force, [this] { return performDevScan(); });
    });
}

// The saved history with the engine's recent runs; not saved, since the activity log alone
// writes the history file. The saved history is read once the engine answers, so an entry
// recorded meanwhile is in the merged list.
Async<QList<ActivityEvent>> AppState::performActivityLoad()
{
    assign(m_activityLoading, true, &AppState::activityLoadingChanged);
    QPointer<AppState> self(this);
    return mapOnMain(m_deps.executor, m_deps.recentActivity(), [self](const QList<ActivityEvent>& engine) {
        const QList<ActivityEvent> saved =
            Persistence::load<QList<ActivityEvent>>(ActivityLog::cacheKey, Persistence::noMaxAge).value_or(QList<ActivityEvent>{});
        // The saved list goes first because mergeActivity keeps the earlier of two entries with
        // equal date and id. The merge is done even when the store is gone, since callers still
        // wait for the result.
        QList<ActivityEvent> merged = mergeActivity(saved + engine);
        if (self) {
            self->assign(self->m_activity, std::optional(merged), &AppState::activityChanged);
            // Set together with the merged list; from here requests are answered from memory until
            // reloadActivity clears the flag.
            self->m_activityMerged = true;
            self->assign(self->m_activityLoading, false, &AppState::activityLoadingChanged);
        }
        return merged;
    });
}

// Resolves only after the update lookup, while the page already shows the scanned list.
Async<QList<AppEntry>> AppState::performAppsScan(bool checkUpdates)
{
    assign(m_appsLoading, true, &AppState::appsLoadingChanged);
    // A promise of its own is used because the result may have to wait for a second step, the
    // update lookup, which a single mapping would not cover.
    Promise<QList<AppEntry>> done(m_deps.executor);
    QPointer<AppState> self(this);
    m_deps.scanApps().then([self, done, checkUpdates](const QList<AppEntry>& apps) {
        if (!self) {
            done.resolve(apps);
            return;
        }
        self->assign(self->m_appEntries, std::optional(apps), &AppState::appEntriesChanged);
        self->assign(self->m_appsLoadedAt, std::optional(self->now()), &AppState::appsLoadedAtChanged);
        // The loading flag drops and the list is saved before the lookup starts, so a slow lookup
        // holds back neither the page nor the saved copy.
        self->assign(self->m_appsLoading, false, &AppState::appsLoadingChanged);
        Persistence::save(apps, QStringLiteral("apps"));
        if (!checkUpdates) {
            done.resolve(apps);
            return;
        }
        QStringList bundleIDs;
        for (const AppEntry& app : apps)
            bundleIDs << app.bundleID;
        // apps is captured by value, as the reference belongs to the outer callback and may be
        // gone when the lookup answers.
        self->m_deps.checkAppUpdates(bundleIDs).then([self, done, apps](const AppUpdates& updates) {
            if (self)
                self->assign(self->m_appUpdates, updates, &AppState::appUpdatesChanged);
            done.resolve(apps);
        });
    });
    return done.async();
}

Async<QList<LargeFile>> AppState::performLargeFilesScan()
{
    assign(m_largeFilesLoading, true, &AppState::largeFilesLoadingChanged);
    QPointer<AppState> self(this);
    // The Downloads preference is read once, at the start; changing it during the scan has no
    // effect on this result.
    const auto scanned = m_deps.scanLargeFiles(kLargeFilesCap, m_prefs.includeDownloadsInLargeFiles);
    return mapOnMain(m_deps.executor, scanned, [self](const QList<LargeFile>& files) {
        if (self) {
            self->assign(self->m_largeFiles, std::optional(files), &AppState::largeFilesChanged);
            self->assign(self->m_largeFilesLoadedAt, std::optional(self->now()), &AppState::largeFilesLoadedAtChanged);
            self->assign(self->m_largeFilesLoading, false, &AppState::largeFilesLoadingChanged);
            // List, time and flag are set before the save, and all of it is skipped when the store
            // is gone; the files are still returned to the callers.
            Persistence::save(files, QStringLiteral("largeFiles"));
        }
        return files;
    });
}

Async<QList<DevProject>> AppState::performDevScan()
{
    assign(m_devLoading, true, &AppState::devLoadingChanged);
    // The callback feeds m_devProgress and is created before the scan, which takes ownership of
    // it.
    auto onProgress = startFraction(&AppState::m_devProgress, &AppState::devProgressChanged);
    QPointer<AppState> self(this);
    const auto scanned = m_deps.scanDevProjects(m_deps.devRoots(), kDevScanDepth, std::move(onProgress));
    return mapOnMain(m_deps.executor, scanned, [self](const QList<DevProject>& projects) {
        if (self) {
            self->assign(self->m_devProjects, std::optional(projects), &AppState::devProjectsChanged);
            self->assign(self->m_devLoadedAt, std::optional(self->now()), &AppState::devLoadedAtChanged);
            self->assign(self->m_devLoading, false, &AppState::devLoadingChanged);
            Persistence::save(projects, QStringLiteral("devProjects"));
        }
        return projects;
    });
}

// Drops each entry with this id from memory and from the saved list, so the application does not
// return at the next launch. The load time is left alone, because nothing was scanned. When no
// list is loaded, the saved one stays as it is.
void AppState::removeApp(const AppEntry& app)
{
    if (!m_appEntries)
        return;
    QList<AppEntry> kept = *m_appEntries;
    kept.removeIf([&](const AppEntry& entry) { return entry.id == app.id; });
    assign(m_appEntries, std::optional(kept), &AppState::appEntriesChanged);
    Persistence::save(kept, QStringLiteral("apps"));
}

Async<bool> AppState::uninstallApp(const AppEntry& app)
{
    // Calling an empty std::function throws, so a store without this dependency answers false
    // instead.
    if (!m_deps.uninstallApp)
        return AppStateAsync::ready(m_deps.executor, false);
    return m_deps.uninstallApp(app);
}

// Bookkeeping for an uninstall that has already succeeded: it removes no files, and uninstallApp
// in turn leaves the list and the history alone.
void AppState::recordUninstall(const AppEntry& app)
{
    removeApp(app);
    ActivityLog::record(L10n::format("Uninstalled %@", app.name), Formatters::bytes(app.sizeBytes, 1), TkIcon::trash,
                        app.sizeBytes);
    reloadActivity();
}

void AppState::setAppsQuery(const QString& query)
{
    assign(m_appsQuery, query, &AppState::appsQueryChanged);
}

void AppState::setFilesQuery(const QString& query)
{
    assign(m_filesQuery, query, &AppState::filesQueryChanged);
}

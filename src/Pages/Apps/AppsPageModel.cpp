/*
 * Turns the store's applications into list rows, a detail panel and page state, and carries out
 * the user's actions on them. Changes that affect rows go through changed(), which rebuilds the
 * list and then announces the view; pure view state announces viewChanged() alone. Lookups go
 * through the filtered list, so an application hidden by the query can't be acted on. Slow work
 * runs on the executor, and callbacks hold guarded pointers because page or store may be gone when
 * they run. An uninstall passes from confirmation through a short display delay to
 * finishUninstall(), or is settled by the destructor.
 */
#include "Pages/Apps/AppsPageModel.h"

#include "Async/Async.h"
#include "Async/QtExecutor.h"
#include "Desktop/DesktopReveal.h"
#include "Formatters/Formatters.h"
#include "Models/EnumCoding.h"
#include "Models/L10n.h"
#include "Platform/BundleLauncher.h"
#include "Platform/RunningApplications.h"
#include "Services/ApplicationsService.h"
#include "Services/FS.h"
#include "State/AppState.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>
#include <numeric>
#include <utility>

namespace {

using namespace std::chrono_literals;

// Each of these can alter the rows or the texts made from them, so follow() connects them all to
// changed().
constexpr void (AppState::*observedSignals[])() = {
    &AppState::appEntriesChanged, &AppState::appUpdatesChanged, &AppState::appsLoadingChanged,
    &AppState::appsQueryChanged,  &AppState::appsLoadedAtChanged, &AppState::prefsChanged,
};

constexpr auto storeBusyTime = 1600ms;
constexpr auto shownAfterRemoval = 700ms;
constexpr auto shownAfterFailure = 400ms;

QString bundlePath(const AppEntry& entry) { return entry.url.toLocalFile(); }

}  // namespace

// isRunning and launch are called on the executor and must not touch the page; the other functions
// are called directly by the page's methods.
AppsPageModel::Sources AppsPageModel::Sources::live()
{
    return {
        .executor = std::make_shared<QtExecutor>(),
        .isRunning = [](const AppEntry& entry) { return !RunningApplications::inBundle(bundlePath(entry)).isEmpty(); },
        .reveal = [](const QUrl& bundle) { DesktopReveal::reveal(bundle); },
        .launch = [](const QUrl& bundle) { BundleLauncher::launch(bundle.toLocalFile()); },
        .copyText = [](const QString& text) { QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard); },
        .openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); },
    };
}

AppsPageModel::AppsPageModel(QObject* parent)
    : StoreModel(parent),
      m_sources(Sources::live()),
      m_apps({"appId", "index", "name", "path", "tone", "tileSizeText", "sizeText", "usedText", "subtitle", "badge",
              "badgeText", "accessibleName", "divided"},
             {"apps", this})
{
    // The order of these connections matters: the rows are rebuilt before viewChanged() makes the
    // view read its properties again, so both describe the same state.
    connect(this, &StoreModel::appStateChanged, this, &AppsPageModel::changed);
    connect(this, &AppsPageModel::changed, this, &AppsPageModel::refreshList);
    connect(this, &AppsPageModel::changed, this, &AppsPageModel::viewChanged);
}

AppsPageModel::~AppsPageModel()
{
    // A removal the page was still showing is applied all the same.
    if (m_finishing && store()) {
        // The timer would have called finishUninstall(), so it is cancelled and a successful
        // removal is recorded here instead. A failed one is dropped, as there is no page left to
        // show it.
        store()->timers()->cancel(m_finishing->timer);
        if (m_finishing->ok)
            store()->recordUninstall(m_finishing->entry);
    }
    if (store()) {
        store()->timers()->cancel(m_runningTimer);
        for (const Timers::Handle handle : std::as_const(m_storeTimers))
            store()->timers()->cancel(handle);
    }
}

// Functions are read from here at each use, so new ones count from the next call; work already on
// the executor keeps the copies it started with.
void AppsPageModel::setSources(Sources sources) { m_sources = std::move(sources); }

void AppsPageModel::follow(AppState& store)
{
    for (const auto signal : observedSignals)
        connect(&store, signal, this, &AppsPageModel::changed);
    // A new list can hold applications that were not checked before, so the running set is read
    // again without waiting for the timer.
    connect(&store, &AppState::appEntriesChanged, this, &AppsPageModel::refreshRunning);
    // The page shows the store's list as it comes; the returned one is not needed.
    store.appsIfNeeded(false);
    refreshRunning();
    scheduleRunningRefresh();
}

// ---- Browse ----

QList<AppEntry> AppsPageModel::entries() const
{
    return store() && store()->appEntries() ? *store()->appEntries() : QList<AppEntry>{};
}

QList<AppEntry> AppsPageModel::visible() const
{
    // Filtered and sorted anew on each call, so the result always fits the current query and
    // order; keep it in a local when it is needed more than once.
    return AppsBrowse::visible(entries(), store() ? store()->appsQuery() : QString(), m_sortBySize);
}

std::optional<AppEntry> AppsPageModel::entry(const QString& id) const
{
    for (const AppEntry& app : visible())
        if (app.id == id)
            return app;
    return std::nullopt;
}

std::optional<AppEntry> AppsPageModel::selected() const
{
    // The identifier outlives the filter: a query that hides the selected application makes this
    // empty, and clearing the query brings the selection back.
    return m_selectedId.isEmpty() ? std::nullopt : entry(m_selectedId);
}

QString AppsPageModel::language() const { return store() ? store()->language() : L10n::language(); }

QString AppsPageModel::contentState() const
{
    // Loading shows only while there is nothing to list. With entries present the page keeps
    // showing them, and reloading() reports the refresh.
    if (entries().isEmpty())
        return store() && store()->appsLoading() ? QStringLiteral("loading") : QStringLiteral("none");
    if (visible().isEmpty())
        return QStringLiteral("noMatch");
    return m_isGrid ? QStringLiteral("grid") : QStringLiteral("list");
}

QString AppsPageModel::subtitle() const
{
    const QList<AppEntry> shown = visible();
    // The start value sets the type of the sum, so it has to be 64 bits wide: a plain 0 would cut
    // totals off at int. Only the shown applications are counted.
    const qint64 bytes = std::accumulate(shown.begin(), shown.end(), qint64(0),
                                         [](qint64 sum, const AppEntry& app) { return sum + app.sizeBytes; });
    return L10n::formatPlural("%lld apps · %@ installed", shown.size(), qint64(shown.size()), Formatters::bytes(bytes, 1));
}

bool AppsPageModel::reloading() const { return store() && store()->appsLoading() && !entries().isEmpty(); }

QString AppsPageModel::debugSummary() const
{
    if (!store())
        return AppsBrowse::debugSummary(0, 0, 0, std::nullopt, QDateTime::currentDateTimeUtc());
    return AppsBrowse::debugSummary(entries().size(), visible().size(), store()->appUpdates().size(),
                                    store()->appsLoadedAt(), QDateTime::currentDateTimeUtc());
}

void AppsPageModel::refreshList() { m_apps.setRows(rows()); }

QList<KeyedListModel::Row> AppsPageModel::rows() const
{
    const AppsBrowse::Updates updates = store() ? store()->appUpdates() : AppsBrowse::Updates{};
    const QList<AppEntry> shown = visible();
    QList<KeyedListModel::Row> rows;
    int index = 0;
    for (const AppEntry& app : shown) {
        const AppsBrowse::Badge badge = AppsBrowse::badge(app, updates, m_running);
        // The name is a fixed key for the view to test, while the text next to it is translated
        // for display.
        const QString badgeName = badge == AppsBrowse::Badge::update    ? QStringLiteral("update")
                                  : badge == AppsBrowse::Badge::running ? QStringLiteral("running")
                                                                        : QString();
        const QString badgeText = badge == AppsBrowse::Badge::update    ? L10n::tr("Update")
                                  : badge == AppsBrowse::Badge::running ? L10n::tr("Running")
                                                                        : QString();
        const QString size = Formatters::bytes(app.sizeBytes, 1);
        // Each row but the last gets a divider; a single row gets none.
        const bool divided = index < shown.size() - 1;
        // The values are matched to the role names in the constructor by position, so a role
        // added, removed or moved there needs the same change here.
        rows << KeyedListModel::Row{
            app.id,
            {app.id, index, app.name, bundlePath(app), rawValue(app.tone), Formatters::bytes(app.sizeBytes, 0), size,
             AppsBrowse::usedLabel(app), L10n::format("%@ · v%@", app.developer, app.version), badgeName, badgeText,
             L10n::format("%@, %@, version %@, %@", app.name, app.developer, app.version, size), divided}};
        ++index;
    }
    return rows;
}

void AppsPageModel::toggleSort()
{
    m_sortBySize = !m_sortBySize;
    // The order of the rows changes, so viewChanged() alone would not be enough.
    Q_EMIT changed();
}

void AppsPageModel::setGridMode(bool grid)
{
    if (grid == m_isGrid)
        return;
    m_isGrid = grid;
    Q_EMIT changed();
}

// For flags that no row depends on: the list is not rebuilt, and setting the same value again
// signals nothing.
void AppsPageModel::setViewFlag(bool& field, bool value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT viewChanged();
}

void AppsPageModel::select(const QString& id)
{
    // An open confirmation belonged to the earlier selection and must not carry over to another
    // application. Selecting the same one again deselects it.
    m_confirmingUninstall = false;
    m_selectedId = m_selectedId == id ? QString() : id;
    Q_EMIT changed();
}

void AppsPageModel::clickTile(const QString& id, int index)
{
    // Set before select(), whose changed() also announces the new focus.
    m_focusedIndex = index;
    select(id);
}

void AppsPageModel::moveFocus(int dx, int dy)
{
    // At an edge the index may stay the same, and then nothing is signalled.
    const int moved = AppsBrowse::movedFocus(m_focusedIndex, dx, dy, m_gridColumns, int(visible().size()));
    if (moved == m_focusedIndex)
        return;
    m_focusedIndex = moved;
    Q_EMIT viewChanged();
}

void AppsPageModel::activateFocused()
{
    const QList<AppEntry> shown = visible();
    // The focus index is not adjusted when a query shortens the list, so it may lie past the end
    // and is checked here.
    if (m_focusedIndex >= 0 && m_focusedIndex < shown.size())
        select(shown[m_focusedIndex].id);
}

bool AppsPageModel::clearSelection()
{
    if (m_selectedId.isEmpty())
        return false;
    m_selectedId.clear();
    Q_EMIT changed();
    return true;
}

void AppsPageModel::hoverEntered(const QString& id, int index)
{
    // Hovering also moves the keyboard focus, so arrow keys continue from the tile last pointed
    // at.
    if (m_hoveredId == id && m_focusedIndex == index)
        return;
    m_hoveredId = id;
    m_focusedIndex = index;
    Q_EMIT viewChanged();
}

void AppsPageModel::hoverLeft(const QString& id)
{
    // The next tile's enter can come before this tile's leave. Entering A, entering B and then
    // leaving A keeps B hovered.
    if (m_hoveredId != id)
        return;
    m_hoveredId.clear();
    Q_EMIT viewChanged();
}

void AppsPageModel::setGridWidth(double width)
{
    const int columns = AppsBrowse::gridColumns(width);
    // Resizing signals only when the column count changes: every width from 344 up to just under
    // 462 points gives 3 columns.
    if (columns == m_gridColumns)
        return;
    m_gridColumns = columns;
    Q_EMIT viewChanged();
}

// ---- Running applications ----

void AppsPageModel::refreshRunning()
{
    if (!m_sources.executor || !m_sources.isRunning)
        return;
    // The worker gets its own copies of the list and the function, so it never reads the page
    // while it changes.
    runAsync(m_sources.executor, {}, [list = entries(), isRunning = m_sources.isRunning](std::stop_token) {
        return AppsBrowse::runningBundleIDs(list, isRunning);
    }).then([self = QPointer(this)](const QSet<QString>& running) {
        // An unchanged set ends here; otherwise every periodic check would rebuild the rows.
        if (!self || running == self->m_running)
            return;
        self->m_running = running;
        Q_EMIT self->changed();
    });
}

// Nothing announces launches and quits here, so the set is read again while the page is shown.
void AppsPageModel::scheduleRunningRefresh()
{
    // Each timer fires once and the callback schedules the next, storing its handle so that the
    // destructor cancels the latest one. The store must be set when this is called.
    m_runningTimer = store()->timers()->schedule(runningRefresh, [self = QPointer(this)] {
        if (!self || !self->store())
            return;
        self->refreshRunning();
        self->scheduleRunningRefresh();
    });
}

// ---- Detail panel ----

QVariantMap AppsPageModel::detail() const
{
    // A selection can be found only in the store's entries, so past this check the store is known
    // to exist. Without a selection the map is empty.
    const std::optional<AppEntry> app = selected();
    if (!app)
        return {};
    const AppsBrowse::Updates updates = store()->appUpdates();
    const bool update = AppsBrowse::hasUpdate(*app, updates);
    return {
        {QStringLiteral("appId"), app->id},
        {QStringLiteral("name"), app->name},
        {QStringLiteral("developer"), app->developer},
        {QStringLiteral("path"), bundlePath(*app)},
        {QStringLiteral("tone"), rawValue(app->tone)},
        {QStringLiteral("versionText"), L10n::format("v%@", app->version)},
        {QStringLiteral("hasUpdate"), update},
        {QStringLiteral("updateText"), update ? L10n::format("Update to v%@", updates.value(app->bundleID).latestVersion) : QString()},
        {QStringLiteral("appText"), Formatters::bytes(app->appBytes, 1)},
        {QStringLiteral("supportText"), Formatters::bytes(app->supportBytes, 1)},
        {QStringLiteral("cacheText"), Formatters::bytes(app->cacheBytes, 1)},
        {QStringLiteral("totalText"), Formatters::bytes(app->sizeBytes, 1)},
        {QStringLiteral("lastUsedText"), app->lastUsed ? Formatters::date(*app->lastUsed) : L10n::tr("Never")},
        {QStringLiteral("locationText"), FS::displayPath(bundlePath(*app))},
        {QStringLiteral("removingText"), L10n::format("Removing %@…", app->name)},
        {QStringLiteral("confirmText"), L10n::format("Remove %@ and its support files?", app->name)},
    };
}

void AppsPageModel::openStore()
{
    const std::optional<AppEntry> app = selected();
    // The offer is checked again at the click, since the updates may have changed after the panel
    // was filled.
    if (!app || !store() || !AppsBrowse::hasUpdate(*app, store()->appUpdates()))
        return;
    ApplicationsService::openAppStore(store()->appUpdates().value(app->bundleID), [this](const QUrl& url) {
        m_sources.openUrl(url);
        return true;
    });
    setViewFlag(m_openingStore, true);
    // Only an acknowledgement: the first timer to end clears it.
    m_storeTimers << store()->timers()->schedule(storeBusyTime, [self = QPointer(this)] {
        if (self)
            self->setViewFlag(self->m_openingStore, false);
    });
}

// ---- Uninstall ----

void AppsPageModel::askUninstall() { setViewFlag(m_confirmingUninstall, true); }

void AppsPageModel::cancelUninstall() { setViewFlag(m_confirmingUninstall, false); }

void AppsPageModel::confirmUninstall()
{
    const std::optional<AppEntry> app = selected();
    // Only one removal runs at a time: the identifier set below blocks another until
    // finishUninstall() clears it.
    if (!app || !store() || !m_uninstallingId.isEmpty())
        return;
    m_uninstallingId = app->id;
    m_confirmingUninstall = false;
    Q_EMIT viewChanged();
    // The removal can outlast both page and store, so the callback holds guarded pointers to them
    // and its own copy of the entry.
    QPointer<AppState> state(store());
    store()->uninstallApp(*app).then([self = QPointer(this), state, target = *app](bool ok) {
        if (!state)
            return;
        // With the page gone there is nothing to display, so a success is recorded at once without
        // the delay.
        if (!self) {
            if (ok)
                state->recordUninstall(target);
            return;
        }
        // Kept in a member while the timer runs, so that the destructor can still apply the result
        // if the page closes within the 700 or 400 ms.
        self->m_finishing = Finishing{target, ok};
        self->m_finishing->timer = state->timers()->schedule(ok ? shownAfterRemoval : shownAfterFailure, [self] {
            if (self)
                self->finishUninstall();
        });
    });
}

void AppsPageModel::finishUninstall()
{
    // Emptied before anything else happens, so the destructor can't record the same removal twice.
    // It must hold a value here, as it does when the timer set in confirmUninstall() fires.
    const Finishing done = *std::exchange(m_finishing, std::nullopt);
    if (done.ok) {
        store()->recordUninstall(done.entry);
        // The user may have picked another application meanwhile: that one stays selected.
        if (m_selectedId == done.entry.id)
            m_selectedId.clear();
    } else {
        // The name is stored separately because the user may select another application while the
        // message is up.
        m_failedName = done.entry.name;
        m_uninstallFailed = true;
    }
    // Cleared on success and failure alike, which lets the next removal start.
    m_uninstallingId.clear();
    Q_EMIT changed();
}

QString AppsPageModel::failureMessage() const
{
    return L10n::format("%@ is still running or couldn't be moved to the Trash. Quit it and try again.", m_failedName);
}

// Only the flag is lowered; the name stays, so the message text doesn't change as it is dismissed.
void AppsPageModel::dismissFailure() { setViewFlag(m_uninstallFailed, false); }

// ---- Item actions ----

void AppsPageModel::reveal(const QString& id)
{
    // An identifier that is unknown or hidden by the query does nothing, as in the other item
    // actions.
    if (const std::optional<AppEntry> app = entry(id))
        m_sources.reveal(app->url);
}

void AppsPageModel::open(const QString& id)
{
    const std::optional<AppEntry> app = entry(id);
    if (!app || !m_sources.executor)
        return;
    // Function and address are copied into the task, so the launch goes ahead even if the page
    // closes first.
    runAsync(m_sources.executor, {}, [launch = m_sources.launch, url = app->url](std::stop_token) { launch(url); });
}

void AppsPageModel::copyPath(const QString& id)
{
    const std::optional<AppEntry> app = entry(id);
    if (!app || !store())
        return;
    m_sources.copyText(bundlePath(*app));
    store()->toast(L10n::tr("Path copied"), QStringLiteral("checkmark.circle.fill"));
}

void AppsPageModel::copySize(const QString& id)
{
    const std::optional<AppEntry> app = entry(id);
    if (!app || !store())
        return;
    // Copies the text the list shows, with one decimal digit asked for, not the number of bytes.
    m_sources.copyText(Formatters::bytes(app->sizeBytes, 1));
    store()->toast(L10n::tr("Size copied"), QStringLiteral("checkmark.circle.fill"));
}

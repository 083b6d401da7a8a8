/*
 * Turns the store's projects and folder selection into the texts, chips and rows the page binds
 * to, and turns the page's clicks into store calls. A store signal is relayed as changed, which
 * first rebuilds the row lists and makes bindings read the getters again. The getters compute from
 * the store at each read, and the wording and selection arithmetic come from DevToolsRules. A
 * click on a folder writes to the store and the rows follow when its signal comes back, while view
 * mode, filter and open cards live here and emit changed themselves.
 */
#include "Pages/DevTools/DevToolsPageModel.h"

#include "Desktop/DesktopReveal.h"
#include "Formatters/Formatters.h"
#include "Models/EnumCoding.h"
#include "Models/L10n.h"
#include "Pages/DevTools/DevToolsRules.h"
#include "Services/FS.h"
#include "State/AppState.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

using namespace DevToolsRules;

namespace {

// Every store change the page draws.
constexpr void (AppState::*observedSignals[])() = {
    &AppState::devProjectsChanged, &AppState::devLoadingChanged,       &AppState::devProgressChanged,
    &AppState::devSelectedChanged, &AppState::devSelectedBytesChanged, &AppState::devCleaningChanged,
    &AppState::devLoadedAtChanged, &AppState::prefsChanged,
};

// How long a copy's confirmation shows.
constexpr double kCopyToastSeconds = 2.4;
// A project checkbox with only part of its folders selected is dimmed to this.
constexpr double kPartialOpacity = 0.65;

// The same format as bytesText in the rules, so a size in a row and a size inside a sentence read
// alike.
QString bytesText(qint64 bytes) { return Formatters::bytes(bytes, 1); }

// all() returns a reference, so its empty fallback has to outlive the call; a temporary list would
// dangle.
const QList<DevProject> noProjects;

}  // namespace

// The role names stand in the same order as the values built in chipRows and projectRows, so a
// role is added, moved or removed in both places together.
DevToolsPageModel::DevToolsPageModel(QObject* parent)
    : StoreModel(parent),
      m_chips({"chipId", "label", "glyph", "count", "selected"}, {"devTools", this}),
      m_projects({"projectId", "name", "displayPath", "path", "glyph", "stackLabel", "sizeText", "detailText", "checked",
                  "checkOpacity", "expanded", "folders"},
                 {"devTools", this})
{
    // A different store changes what each getter returns, so it counts as a change like any other.
    connect(this, &StoreModel::appStateChanged, this, &DevToolsPageModel::changed);
    // Connected here, before a view can bind to changed: Qt calls slots in connection order, so
    // the lists are already rebuilt when later listeners read them.
    connect(this, &DevToolsPageModel::changed, this, &DevToolsPageModel::refreshLists);
}

void DevToolsPageModel::follow(AppState& store)
{
    // The signals share one signature, which lets a single array hold them. A store operation that
    // emits two of them, such as a new selection and its new byte total, rebuilds the lists twice.
    for (const auto signal : observedSignals)
        connect(&store, signal, this, &DevToolsPageModel::changed);
}

// No store and a store without a project list both read as an empty list, so callers need no check
// of their own. Don't hold the reference across a call that may change the projects.
const QList<DevProject>& DevToolsPageModel::all() const
{
    return store() && store()->devProjects() ? *store()->devProjects() : noProjects;
}

// Filters afresh on each call, so the result can't lag behind the store or the filter.
QList<DevProject> DevToolsPageModel::shown() const { return filtered(all(), m_stackFilter); }

// Searches the unfiltered list and returns a copy, which stays valid if the store's list changes
// meanwhile. A result also proves that there is a store, since all() is empty without one;
// toggleAll relies on this.
std::optional<DevProject> DevToolsPageModel::project(const QString& id) const
{
    for (const DevProject& p : all())
        if (p.id == id)
            return p;
    return std::nullopt;
}

QString DevToolsPageModel::language() const { return store() ? store()->language() : L10n::language(); }

void DevToolsPageModel::setViewMode(const QString& mode)
{
    // Anything but "grid" falls back to "list", so m_viewMode holds one of these two values.
    const QString next = mode == QLatin1String("grid") ? mode : QStringLiteral("list");
    // Setting the current mode again stays silent, which spares a rebuild of both lists.
    if (next == m_viewMode)
        return;
    m_viewMode = next;
    Q_EMIT changed();
}

QString DevToolsPageModel::stackFilter() const { return m_stackFilter ? rawValue(*m_stackFilter) : QString(); }

void DevToolsPageModel::setStackFilter(const QString& raw)
{
    // A raw value that names no stack gives an empty optional, which means no filter; clearFilter
    // and the All chip clear it this way.
    const std::optional<DevStack> next = enumFromRaw<DevStack>(raw);
    if (next == m_stackFilter)
        return;
    m_stackFilter = next;
    Q_EMIT changed();
}

QString DevToolsPageModel::contentState() const
{
    // Loading is looked at only when there are no projects, so a scan running while projects are
    // listed leaves them in view. Five projects with none in the filtered ecosystem give
    // "filteredEmpty".
    if (all().isEmpty())
        return store() && store()->devLoading() ? QStringLiteral("loading") : QStringLiteral("empty");
    return shown().isEmpty() ? QStringLiteral("filteredEmpty") : QStringLiteral("projects");
}

// Unlike contentState, this also turns false during a scan with projects listed.
bool DevToolsPageModel::showsStrip() const { return !all().isEmpty() && !(store() && store()->devLoading()); }

QString DevToolsPageModel::headerSubtitle() const
{
    const bool loading = store() && store()->devLoading();
    return DevToolsRules::headerSubtitle(loading, store() ? store()->devProgress() : 0, shown().size(), totalReclaimable(all()));
}

bool DevToolsPageModel::allSelected() const
{
    // Judges the filtered projects only: with a filter on, unselected folders of hidden projects
    // don't keep it from being true.
    return store() && DevToolsRules::allSelected(folderIds(shown()), store()->devSelected());
}

QString DevToolsPageModel::selectAllLabel() const { return allSelected() ? L10n::tr("Deselect all") : L10n::tr("Select all"); }

QString DevToolsPageModel::selectAllSymbol() const
{
    return allSelected() ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("checkmark.circle");
}

QString DevToolsPageModel::rescanLabel() const
{
    return DevToolsRules::rescanLabel(store() && store()->devLoading(), store() ? store()->devProgress() : 0);
}

QVariant DevToolsPageModel::rescanProgress() const
{
    // An invalid QVariant rather than 0 lets the view tell an idle page from a scan that has just
    // begun.
    return store() && store()->devLoading() ? QVariant(store()->devProgress()) : QVariant();
}

QString DevToolsPageModel::cleanLabel() const
{
    if (!store())
        return DevToolsRules::cleanLabel(false, 0, 0);
    // The store has one progress value for scanning and cleaning; devCleaning and devLoading
    // decide which label shows it.
    return DevToolsRules::cleanLabel(store()->devCleaning(), store()->devProgress(), store()->devSelectedBytes());
}

bool DevToolsPageModel::cleanDisabled() const
{
    return !store() || DevToolsRules::cleanDisabled(store()->devCleaning(), store()->devSelectedBytes());
}

QString DevToolsPageModel::selectedSizeText() const { return bytesText(store() ? store()->devSelectedBytes() : 0); }

QString DevToolsPageModel::foundText() const { return L10n::format("of %@ found", bytesText(totalReclaimable(all()))); }

QString DevToolsPageModel::filteredEmptyTitle() const
{
    // The empty string never meets the "filteredEmpty" state: without a filter, shown() equals
    // all(), which that state requires to hold projects.
    return m_stackFilter ? L10n::format("No %@ projects in this filter", label(*m_stackFilter)) : QString();
}

bool DevToolsPageModel::debugMode() const { return store() && store()->prefs().debugMode; }

QString DevToolsPageModel::debugSummary() const
{
    // The age is measured when the property is read, so it stands still until the next change.
    return DevToolsRules::debugSummary(all(), store() ? store()->devLoadedAt() : std::nullopt, QDateTime::currentDateTime());
}

// ---- Lists ----

void DevToolsPageModel::refreshLists()
{
    // The order matters: projectRows creates the folder lists its rows point to, and
    // dropFolderLists reads the rows just set to learn which lists are still in use.
    m_chips.setRows(chipRows());
    m_projects.setRows(projectRows());
    dropFolderLists();
}

QList<KeyedListModel::Row> DevToolsPageModel::chipRows() const
{
    QList<KeyedListModel::Row> rows;
    // Without projects there is no All chip either, so the strip is empty.
    if (all().isEmpty())
        return rows;
    // All counts the projects of every ecosystem, whatever the filter: three of one and two of
    // another read 5. If a rescan leaves the filtered ecosystem without projects, no chip is
    // marked selected.
    rows << KeyedListModel::Row{chipId(std::nullopt), {chipId(std::nullopt), L10n::tr("All"), QString(), int(all().size()), !m_stackFilter}};
    for (const StackEntry& entry : availableStacks(all())) {
        const QString id = chipId(entry.stack);
        rows << KeyedListModel::Row{id, {id, label(entry.stack), glyph(entry.stack), int(entry.count), m_stackFilter == entry.stack}};
    }
    return rows;
}

QList<KeyedListModel::Row> DevToolsPageModel::projectRows()
{
    const QSet<QString> selected = store() ? store()->devSelected() : QSet<QString>();
    QList<KeyedListModel::Row> rows;
    for (const DevProject& p : shown()) {
        // With two of three folders selected the box is unchecked and dimmed to 0.65; with three
        // it is checked at full opacity, and with none unchecked at full opacity. A project
        // without folders comes out checked.
        const bool all = projectAllSelected(p, selected);
        const bool partial = !all && projectSomeSelected(p, selected);
        // The list is filled before the row that carries its pointer reaches the view. The same
        // list serves a project across refreshes, so an open card keeps its model.
        KeyedListModel* folders = folderList(p.id);
        folders->setRows(folderRows(p));
        rows << KeyedListModel::Row{
            p.id,
            {p.id, p.name, FS::displayPath(p.path.toLocalFile()), p.path.toLocalFile(), glyph(p.stack), label(p.stack),
             bytesText(p.totalCleanableBytes), L10n::format("%1$lld · %2$@", qint64(p.cleanables.size()), label(p.stack)), all,
             partial ? kPartialOpacity : 1.0, m_expanded.contains(p.id), QVariant::fromValue<QObject*>(folders)}};
    }
    return rows;
}

// Lists of projects no longer shown go once their rows have left the view.
void DevToolsPageModel::dropFolderLists()
{
    // Filtering a project out also drops its list, and folderList makes a new one when it returns.
    // Its id stays in m_expanded, so the card comes back open.
    QSet<QString> shownIds;
    for (const KeyedListModel::Row& row : m_projects.rows())
        shownIds.insert(row.key);
    for (auto it = m_folders.begin(); it != m_folders.end();) {
        if (shownIds.contains(it.key())) {
            ++it;
            continue;
        }
        // Deferred to the event loop, because delegates on their way out may still refer to the
        // list during this call.
        it.value()->deleteLater();
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = m_folders.erase(it);
    }
}

KeyedListModel* DevToolsPageModel::folderList(const QString& projectId)
{
    // The subscript inserts a null pointer for a new id, and the reference lets the assignment
    // below fill that same slot. The list's parent is this model, which deletes any list still
    // left at its own end.
    KeyedListModel*& list = m_folders[projectId];
    if (!list)
        list = new KeyedListModel({"folderId", "name", "path", "symbol", "itemsText", "sizeText", "selected", "last",
                                   "accessibleName", "accessibleValue"},
                                  {"devTools", this}, this);
    return list;
}

QList<KeyedListModel::Row> DevToolsPageModel::folderRows(const DevProject& project) const
{
    // The values below follow the order of the role names given in folderList.
    const QSet<QString> selected = store() ? store()->devSelected() : QSet<QString>();
    QList<KeyedListModel::Row> rows;
    for (qsizetype i = 0; i < project.cleanables.size(); ++i) {
        const DevCleanable& c = project.cleanables[i];
        const bool on = selected.contains(c.id);
        const QString size = bytesText(c.sizeBytes);
        // The last flag marks the final row of the card, index 2 of three folders. The item count
        // is passed once to choose the plural form and again as the text or number to print.
        rows << KeyedListModel::Row{
            c.id,
            {c.id, c.name, c.path.toLocalFile(), rawValue(cleanableIcon(c.name)),
             L10n::formatPlural("%1$@ items", c.itemCount, Formatters::grouped(c.itemCount)), size, on,
             i == project.cleanables.size() - 1, L10n::formatPlural("%1$@, %2$@, %3$lld items", c.itemCount, c.name, size, c.itemCount),
             on ? L10n::tr("selected") : L10n::tr("not selected")}};
    }
    return rows;
}

// ---- Operations ----

void DevToolsPageModel::load()
{
    // Load and rescan make the same store call and differ only in this flag, which is true when
    // the user asks for a new scan.
    if (store())
        store()->devProjectsIfNeeded(false);
}

void DevToolsPageModel::rescan()
{
    if (store())
        store()->devProjectsIfNeeded(true);
}

void DevToolsPageModel::selectAll()
{
    // Works on the filtered projects and replaces the whole selection, so ids of projects outside
    // the filter leave it.
    if (store())
        store()->setDevSelected(afterSelectAll(shown(), store()->devSelected()));
}

void DevToolsPageModel::toggleAll(const QString& projectId)
{
    // No store check is needed here: a project is found only when there is a store.
    if (const auto p = project(projectId))
        store()->setDevSelected(afterToggleAll(*p, store()->devSelected()));
}

void DevToolsPageModel::toggle(const QString& folderId)
{
    // Flips the folder against the store's current selection, not against the row on screen.
    if (store())
        store()->setDevCleanableSelected(folderId, !store()->devSelected().contains(folderId));
}

void DevToolsPageModel::toggleExpanded(const QString& projectId)
{
    // remove returns false when the id was absent, which means the card was closed and now opens.
    if (!m_expanded.remove(projectId))
        m_expanded.insert(projectId);
    Q_EMIT changed();
}

void DevToolsPageModel::chipAction(const QString& chipId)
{
    // The prefix is six characters long, so "stack-abc" leaves "abc", while "all" leaves an empty
    // string. It has to match what chipId in the rules puts in front.
    const QString raw = chipId.startsWith(QLatin1String("stack-")) ? chipId.mid(6) : QString();
    // An ecosystem chip toggles its filter; All clears it.
    setStackFilter(raw == stackFilter() ? QString() : raw);
}

ZestConfirmContent DevToolsPageModel::confirmContent() const
{
    if (!store())
        return DevToolsRules::confirmContent(0, 0);
    // Ids the current projects no longer contain are left out of the count; the byte total is the
    // store's own figure.
    return DevToolsRules::confirmContent(matchingSelectedCount(all(), store()->devSelected()), store()->devSelectedBytes());
}

void DevToolsPageModel::confirm()
{
    if (store())
        store()->cleanSelectedDevCleanables();
}

QString DevToolsPageModel::nudgeTarget(const QString& held, bool forward) const
{
    // The ids come from the same availableStacks order as chipRows, so a step here matches a step
    // along the chips on screen.
    return DevToolsRules::nudgeTarget(chipIds(availableStacks(all())), held, forward);
}

bool DevToolsPageModel::hiddenBefore(double offset) { return DevToolsRules::hiddenBefore(offset); }

bool DevToolsPageModel::hiddenAfter(double offset, double contentLength, double containerLength)
{
    return DevToolsRules::hiddenAfter(offset, contentLength, containerLength);
}

bool DevToolsPageModel::reveal(const QString& path) const
{
    return DesktopReveal::reveal(QUrl::fromLocalFile(path));
}

void DevToolsPageModel::open(const QString& projectId) const
{
    // Only a listed project's folder, which opens in the file manager: nothing of it runs.
    if (const auto p = project(projectId))
        QDesktopServices::openUrl(p->path);
}

void DevToolsPageModel::copyPath(const QString& path) const { copy(path, L10n::tr("Path copied")); }

void DevToolsPageModel::copySize(const QString& sizeText) const { copy(sizeText, L10n::tr("Size copied")); }

void DevToolsPageModel::copy(const QString& text, const QString& toast) const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
    // The text is copied with or without a store; only the confirmation needs one.
    if (store())
        store()->toast(toast, QStringLiteral("checkmark.circle.fill"), std::nullopt, kCopyToastSeconds);
}

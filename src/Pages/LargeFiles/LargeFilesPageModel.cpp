/*
 * Keeps the page in step with the store: a store signal, a filter change or a selection change
 * ends in refresh, which rebuilds the visible list, prunes the selection, refills the four row
 * models and emits changed. Texts and button states are then computed on demand from that visible
 * list, the selection and the store. A move runs in steps: a control gets a request, ask passes it
 * to the overlay, trash hands its files to the store, and finishTrash updates the selection once
 * the store is done. Without a store the page still works, showing an empty list.
 */
#include "Pages/LargeFiles/LargeFilesPageModel.h"

#include "Desktop/DesktopReveal.h"
#include "Formatters/DebugFormatters.h"
#include "Formatters/Formatters.h"
#include "Models/EnumCoding.h"
#include "Models/JunkItem.h"
#include "Models/L10n.h"
#include "Pages/LargeFiles/LargeFileLook.h"
#include "Platform/QuickLookService.h"
#include "State/AppState.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <cmath>

namespace {

// Every store change the page draws.
constexpr void (AppState::*observedSignals[])() = {
    &AppState::largeFilesChanged,        &AppState::largeFilesLoadingChanged,      &AppState::largeFilesLoadedAtChanged,
    &AppState::filesQueryChanged,        &AppState::largeFilesTrashingChanged,     &AppState::largeFilesTrashProgressChanged,
    &AppState::prefsChanged,
};

QString bytesText(qint64 bytes, int digits = 1) { return Formatters::bytes(bytes, digits); }

qint64 sizeOf(const QList<LargeFile>& files)
{
    qint64 total = 0;
    for (const LargeFile& file : files)
        total = saturatingAdd(total, file.sizeBytes);
    return total;
}

// The values must stay in the order of the role names given to m_files in the constructor, since
// they are matched by position; a new role needs its value at the same place here. The file id
// comes first as the row's own key and again as a role, so that delegates can read it.
KeyedListModel::Row fileRow(const LargeFile& file, bool selected, bool last)
{
    const QString kind = label(file.kind);
    const QString size = bytesText(file.sizeBytes);
    const QString place = file.folder.isEmpty() ? L10n::tr("root") : file.folder;
    return {file.id,
            {file.id, file.name, size, bytesText(file.sizeBytes, 0), file.folder.isEmpty() ? QStringLiteral("—") : file.folder,
             L10n::format("%@ · %@", kind, Formatters::date(file.modified)), LargeFileLook::kindSymbol(file.kind),
             LargeFileLook::fileExtension(file).toUpper(), LargeFileLook::accentTint(file.kind), file.kind == LargeFileKind::aiModel,
             selected, last, L10n::format("%@, %@, %@, in %@", file.name, kind, size, place),
             selected ? L10n::tr("selected") : L10n::tr("not selected")}};
}

// The raw value doubles as the row's key, and the four values follow the role order shared by the
// kind, age and sort models.
KeyedListModel::Row menuRow(const char* group, const QString& value, const QString& title, bool marked)
{
    return {value, {QString::fromUtf8(group), value, title, marked}};
}

std::optional<LargeFilesTrashRequest> requestFrom(const QVariant& value)
{
    // The exact type is checked first because value() would turn an unrelated or null variant into
    // a default request, with a fresh id and no files, that looks like a real one.
    if (value.metaType() != QMetaType::fromType<LargeFilesTrashRequest>())
        return std::nullopt;
    return value.value<LargeFilesTrashRequest>();
}

}  // namespace

LargeFilesPageModel::LargeFilesPageModel(QObject* parent)
    : StoreModel(parent),
      m_files({"fileId", "name", "sizeText", "sizeWholeText", "folderText", "detailText", "symbol", "extensionText", "accentTint",
               "aiModel", "selected", "last", "accessibleName", "accessibleValue"},
              {"largeFiles", this}),
      m_kinds({"group", "value", "title", "marked"}, {"largeFiles", this}),
      m_ages({"group", "value", "title", "marked"}, {"largeFiles", this}),
      m_sorts({"group", "value", "title", "marked"}, {"largeFiles", this})
{
    // The first refresh runs before a store need be set, so the age and sort menus have their rows
    // from the start; a store set later brings another refresh through appStateChanged.
    connect(this, &StoreModel::appStateChanged, this, &LargeFilesPageModel::refresh);
    refresh();
}

// A property that reads further store state needs that state's signal in observedSignals, or the
// page keeps showing the old value.
void LargeFilesPageModel::follow(AppState& store)
{
    for (const auto signal : observedSignals)
        connect(&store, signal, this, &LargeFilesPageModel::refresh);
}

// ---- State ----

QDateTime LargeFilesPageModel::now() const { return store() ? store()->now() : QDateTime::currentDateTimeUtc(); }

// A missing store, a list not loaded yet and a list with no files give the same empty result; area
// tells loading from empty by the store's loading flag.
QList<LargeFile> LargeFilesPageModel::storeFiles() const
{
    return store() && store()->largeFiles() ? *store()->largeFiles() : QList<LargeFile>{};
}

// The order matters: the query feeds the filter, the filter gives the visible list, the selection
// is pruned against it, and the rows read both. The signal comes last so that bindings see
// finished state.
void LargeFilesPageModel::refresh()
{
    m_filter.query = query();  // the store's, kept across visits
    m_visible = m_filter.apply(storeFiles(), now());
    // A file that filters, a sort or the store hide leaves the selection; the anchor stays.
    const QStringList ids = visibleIds();
    // Skipped on the first run, when there is no earlier list to compare with, and when ids and
    // order are unchanged. With b selected in a, b, c, a search that leaves a, c takes b out of
    // the selection, and clearing the search does not bring it back.
    if (m_shownIds && *m_shownIds != ids)
        m_selection.prune(ids);
    m_shownIds = ids;
    m_files.setRows(fileRows());
    m_kinds.setRows(kindRows());
    m_ages.setRows(ageRows());
    m_sorts.setRows(sortRows());
    Q_EMIT changed();
}

// The query in the given filter has no effect, as refresh overwrites it with the store's; search
// text has to go through setQuery.
void LargeFilesPageModel::setFilter(const LargeFilesFilter& filter)
{
    m_filter = filter;
    refresh();
}

void LargeFilesPageModel::setSelection(const LargeFilesSelection& selection)
{
    // An unchanged selection ends here, which spares a rebuild of the row models and a round of
    // bindings.
    if (selection == m_selection)
        return;
    m_selection = selection;
    refresh();
}

QStringList LargeFilesPageModel::visibleIds() const
{
    QStringList ids;
    for (const LargeFile& file : m_visible)
        ids << file.id;
    return ids;
}

// Looks among the drawn files only, so a request or a menu cannot be made for a file that the
// filters hide.
std::optional<LargeFile> LargeFilesPageModel::visibleFile(const QString& id) const
{
    for (const LargeFile& file : m_visible)
        if (file.id == id)
            return file;
    return std::nullopt;
}

// Looks through the store's whole list instead of the visible one, so reveal, preview and copy
// still find a file that a filter has just hidden.
std::optional<LargeFile> LargeFilesPageModel::listedFile(const QString& id) const
{
    for (const LargeFile& file : storeFiles())
        if (file.id == id)
            return file;
    return std::nullopt;
}

// Walks the visible files rather than the selected ids, so the result is in display order and an
// id without a visible file is not counted.
QList<LargeFile> LargeFilesPageModel::selectedVisible() const
{
    QList<LargeFile> files;
    for (const LargeFile& file : m_visible)
        if (m_selection.contains(file.id))
            files << file;
    return files;
}

// The part of the selection that can be moved: five selected files with two AI models among them
// give three here. The move button, the bar's size and the batch request build on this list.
QList<LargeFile> LargeFilesPageModel::selectedTrashable() const
{
    QList<LargeFile> files = selectedVisible();
    files.removeIf([](const LargeFile& file) { return file.kind == LargeFileKind::aiModel; });
    return files;
}

// ---- Header ----

QString LargeFilesPageModel::language() const { return store() ? store()->language() : L10n::language(); }

QString LargeFilesPageModel::query() const { return store() ? store()->filesQuery() : QString(); }

// Writes to the store alone; the page's filter changes when filesQueryChanged leads back to
// refresh. Without a store the text is dropped.
void LargeFilesPageModel::setQuery(const QString& query)
{
    if (store())
        store()->setFilesQuery(query);
}

QString LargeFilesPageModel::subtitle() const
{
    return subtitleText(store() && store()->largeFilesLoading(), storeFiles().size(), m_visible);
}

// True only while files are already shown, so it never overlaps with the "loading" area, which
// needs an empty list.
bool LargeFilesPageModel::rescanning() const { return store() && store()->largeFilesLoading() && !storeFiles().isEmpty(); }

QString LargeFilesPageModel::typeLabel() const { return typeText(m_filter.kinds); }

QString LargeFilesPageModel::viewMode() const
{
    return m_viewMode == ViewMode::list ? QStringLiteral("list") : QStringLiteral("grid");
}

QList<KeyedListModel::Row> LargeFilesPageModel::kindRows() const
{
    // Counts come from the store's whole list, not the visible one, so a kind keeps its row and
    // number while search or age hides its files.
    const QList<LargeFile> files = storeFiles();
    QList<KeyedListModel::Row> rows;
    for (const LargeFileKind kind : LargeFilesFilter::availableKinds(files)) {
        const qint64 count = std::count_if(files.begin(), files.end(), [&](const LargeFile& file) { return file.kind == kind; });
        rows << menuRow("kind", rawValue(kind), L10n::format("%@ (%lld)", label(kind), count), m_filter.kinds.contains(kind));
    }
    return rows;
}

QList<KeyedListModel::Row> LargeFilesPageModel::ageRows() const
{
    QList<KeyedListModel::Row> rows;
    for (const auto age : LargeFilesFilter::ageFilters)
        rows << menuRow("age", LargeFilesFilter::rawValue(age), LargeFilesFilter::label(age), age == m_filter.age);
    return rows;
}

QList<KeyedListModel::Row> LargeFilesPageModel::sortRows() const
{
    QList<KeyedListModel::Row> rows;
    for (const auto sort : LargeFilesFilter::sortOptions)
        rows << menuRow("sort", LargeFilesFilter::rawValue(sort), LargeFilesFilter::label(sort), sort == m_filter.sort);
    return rows;
}

void LargeFilesPageModel::toggleKind(const QString& kind)
{
    // A name that is no known kind is ignored and the filter stays as it was.
    const auto value = enumFromRaw<LargeFileKind>(kind);
    if (!value)
        return;
    LargeFilesFilter filter = m_filter;
    // remove returns true when the kind was in the set, so one call both tests and unchecks it;
    // only a kind that was absent is inserted.
    if (!filter.kinds.remove(*value))
        filter.kinds.insert(*value);
    setFilter(filter);
}

void LargeFilesPageModel::clearKinds()
{
    LargeFilesFilter filter = m_filter;
    filter.kinds.clear();
    setFilter(filter);
}

void LargeFilesPageModel::setAge(const QString& age)
{
    // An unknown name changes nothing and does not fall back to "any".
    if (const auto value = LargeFilesFilter::ageFrom(age)) {
        LargeFilesFilter filter = m_filter;
        filter.age = *value;
        setFilter(filter);
    }
}

void LargeFilesPageModel::setSort(const QString& sort)
{
    if (const auto value = LargeFilesFilter::sortFrom(sort)) {
        LargeFilesFilter filter = m_filter;
        filter.sort = *value;
        setFilter(filter);
    }
}

// The group names must match those that kindRows, ageRows and sortRows put into their rows;
// another group is ignored.
void LargeFilesPageModel::choose(const QString& group, const QString& value)
{
    if (group == QLatin1String("kind"))
        toggleKind(value);
    else if (group == QLatin1String("age"))
        setAge(value);
    else if (group == QLatin1String("sort"))
        setSort(value);
}

void LargeFilesPageModel::setViewMode(const QString& mode)
{
    // Anything other than "list" selects the grid.
    const ViewMode value = mode == QLatin1String("list") ? ViewMode::list : ViewMode::grid;
    if (value != m_viewMode) {
        m_viewMode = value;
        refresh();
    }
}

// ---- File area ----

QString LargeFilesPageModel::area() const
{
    // Tested from the outside in: first whether the store has files, then whether the filters
    // leave some. Only with visible files does the answer become the view mode, so "noMatch" means
    // files exist but are hidden.
    const bool none = storeFiles().isEmpty();
    if (none && store() && store()->largeFilesLoading())
        return QStringLiteral("loading");
    if (none)
        return QStringLiteral("empty");
    if (m_visible.isEmpty())
        return QStringLiteral("noMatch");
    return viewMode();
}

QList<KeyedListModel::Row> LargeFilesPageModel::fileRows() const
{
    QList<KeyedListModel::Row> rows;
    rows.reserve(m_visible.size());
    for (qsizetype i = 0; i < m_visible.size(); ++i)
        rows << fileRow(m_visible[i], m_selection.contains(m_visible[i].id), i == m_visible.size() - 1);
    return rows;
}

void LargeFilesPageModel::hover(const QString& id)
{
    if (id != m_hoveredId) {
        m_hoveredId = id;
        Q_EMIT hoveredIdChanged();
    }
}

// Guards against events that arrive out of order: if the pointer enters b before a reports its
// leave, the late leave of a does not clear the mark on b.
void LargeFilesPageModel::unhover(const QString& id)
{
    if (id == m_hoveredId)
        hover(QString());
}

void LargeFilesPageModel::load()
{
    // Marked before the wait, so the page asks once even if it comes back while the load runs.
    if (m_hasLoaded || !store())
        return;
    // Set only once a store is there, so a call made too early leaves a later one free to ask.
    m_hasLoaded = true;
    store()->largeFilesIfNeeded(false);
}

// ---- Selection ----

void LargeFilesPageModel::click(const QString& id, int modifiers)
{
    LargeFilesSelection selection = m_selection;
    // Shift is tested first and therefore wins when Ctrl is held too. The range needs the visible
    // ids because it runs along the order on screen.
    if (modifiers & Qt::ShiftModifier)
        selection.extendTo(id, visibleIds());
    else if (modifiers & Qt::ControlModifier)
        selection.toggle(id);
    else
        selection.selectOnly(id);
    setSelection(selection);
}

void LargeFilesPageModel::toggle(const QString& id)
{
    LargeFilesSelection selection = m_selection;
    selection.toggle(id);
    setSelection(selection);
}

void LargeFilesPageModel::selectAllVisible()
{
    LargeFilesSelection selection = m_selection;
    // Only visible ids are handed over, so files hidden by a filter are not picked up.
    selection.selectAll(visibleIds());
    setSelection(selection);
}

void LargeFilesPageModel::clearSelection()
{
    LargeFilesSelection selection = m_selection;
    selection.clear();
    setSelection(selection);
}

// The count includes AI models but the size does not: a 4 GB model and two 1 GB movies read as 3
// selected with 2 GB, the amount that a move would take.
QString LargeFilesPageModel::barTitle() const
{
    const qint64 count = selectedVisible().size();
    return L10n::formatPlural("%1$lld selected · %2$@", count, count, bytesText(sizeOf(selectedTrashable())));
}

QString LargeFilesPageModel::barNote() const
{
    // The trashable files are the selected ones without the models, so the difference is the
    // number of models; at zero the note is empty.
    const qint64 models = selectedVisible().size() - selectedTrashable().size();
    return models > 0 ? L10n::formatPlural("%1$lld AI models can't be removed here", models, models) : QString();
}

QString LargeFilesPageModel::moveLabel() const
{
    return moveButtonLabel(store() && store()->largeFilesTrashing(), store() ? store()->largeFilesTrashProgress() : 0,
                           selectedTrashable().size());
}

bool LargeFilesPageModel::moveDisabled() const
{
    // A running move also disables the button, in line with trash, which ignores a second request
    // during that time.
    return selectedTrashable().isEmpty() || (store() && store()->largeFilesTrashing());
}

// A null variant means that no move is running, which keeps idle apart from a move that stands at
// 0.0.
QVariant LargeFilesPageModel::moveProgress() const
{
    return store() && store()->largeFilesTrashing() ? QVariant(store()->largeFilesTrashProgress()) : QVariant();
}

// ---- Requests, confirmation and the move ----

QVariant LargeFilesPageModel::requestFor(const QList<LargeFile>& files) const
{
    // Each call makes a new request with its own id, so two requests for the same files do not
    // compare equal. An empty optional becomes a null variant for QML.
    const auto request = LargeFilesConfirm::request(files);
    return request ? QVariant::fromValue(*request) : QVariant();
}

QVariant LargeFilesPageModel::requestFile(const QString& id) const
{
    const auto file = visibleFile(id);
    return file ? requestFor({*file}) : QVariant();
}

QVariant LargeFilesPageModel::requestSelection() const { return requestFor(selectedTrashable()); }

QVariantMap LargeFilesPageModel::menuFor(const QString& id) const
{
    // An id that is no longer visible gives an empty map, without labels or a request.
    const auto file = visibleFile(id);
    if (!file)
        return {};
    const bool selected = m_selection.contains(id);
    // Models are left out before the batch test. With one movie and one model selected only one
    // file is trashable, so the movie's menu offers that movie alone; with two movies selected,
    // either one's menu offers both.
    const QList<LargeFile> trashable = selectedTrashable();
    // On one of several selected files the item acts on the selection, else on this file alone.
    const bool batch = selected && trashable.size() >= 2;
    // An AI model's menu has no trash item, so it carries no request either.
    const bool offersTrash = file->kind != LargeFileKind::aiModel;
    const qint64 shown = m_visible.size();
    return {{QStringLiteral("selectLabel"), selected ? L10n::tr("Deselect") : L10n::tr("Select")},
            {QStringLiteral("selectSymbol"), selected ? QStringLiteral("minus.circle") : QStringLiteral("checkmark.circle")},
            {QStringLiteral("selectAllLabel"), L10n::formatPlural("Select all %1$lld files", shown, shown)},
            {QStringLiteral("showsClear"), !m_selection.isEmpty()},
            {QStringLiteral("showsTrash"), offersTrash},
            {QStringLiteral("trashLabel"), batch ? L10n::formatPlural("Move %1$lld to Trash", trashable.size(), qint64(trashable.size()))
                                                 : L10n::tr("Move to Trash")},
            {QStringLiteral("request"), !offersTrash ? QVariant() : batch ? requestFor(trashable) : requestFor({*file})}};
}

// A null or foreign variant stops here, so a control may pass on the result of requestFile or
// requestSelection without testing it.
void LargeFilesPageModel::ask(const QVariant& request)
{
    if (requestFrom(request))
        Q_EMIT confirmRequested(request);
}

void LargeFilesPageModel::openMenu(const QString& id)
{
    if (visibleFile(id))
        Q_EMIT menuRequested(id);
}

ZestConfirmContent LargeFilesPageModel::confirmContent(const QVariant& request) const
{
    // A variant that holds no request is worded as an empty batch rather than failing.
    const auto pending = requestFrom(request);
    return LargeFilesConfirm::content(pending ? pending->files : QList<LargeFile>{});
}

// Checks the state again because time passes between the question and the answer: the store may
// have started another move meanwhile. The files are those fixed in the request, not the current
// selection.
void LargeFilesPageModel::trash(const QVariant& request)
{
    const auto pending = requestFrom(request);
    if (!store() || !pending || pending->files.isEmpty() || store()->largeFilesTrashing())
        return;
    // The ids are kept for the continuation, which works out from them what was moved.
    QSet<QString> requested;
    for (const LargeFile& file : pending->files)
        requested.insert(file.id);
    // Only a one-file move marks its file as pending; a batch leaves pendingId empty and shows
    // through the move button instead.
    if (pending->files.size() == 1)
        m_pendingId = pending->files.first().id;
    // The page may be destroyed while the store is still moving files; the guarded pointer is then
    // null and the continuation does nothing.
    QPointer<LargeFilesPageModel> self(this);
    store()->trashLargeFiles(pending->files).then([self, requested] {
        if (self)
            self->finishTrash(requested);
    });
    // Needed for a one-file move: m_pendingId is plain state, and changed is what tells the
    // bindings about it.
    refresh();
}

// Moved files leave the selection; the ones the store kept stay selected.
void LargeFilesPageModel::finishTrash(const QSet<QString>& requested)
{
    m_pendingId.reset();
    // What was requested and is no longer in the store's list counts as moved. With a, b, c
    // requested and b still listed, a and c leave the selection and b stays.
    QSet<QString> moved = requested;
    for (const LargeFile& file : storeFiles())
        moved.remove(file.id);
    m_selection.remove(moved);
    refresh();
}

void LargeFilesPageModel::reveal(const QString& id) const
{
    const auto file = listedFile(id);
    // For an id no longer in the list, the id itself is taken as a local path; preview and the
    // copy actions do nothing in that case.
    DesktopReveal::reveal(file ? file->path : QUrl::fromLocalFile(id));
}

void LargeFilesPageModel::preview(const QString& id) const
{
    if (const auto file = listedFile(id))
        QuickLookService::preview({file->path});
}

void LargeFilesPageModel::copyPath(const QString& id) const
{
    if (const auto file = listedFile(id))
        toastCopied(file->path.toLocalFile(), L10n::tr("Path copied"));
}

void LargeFilesPageModel::copySize(const QString& id) const
{
    // Copies the rounded text as the row shows it, with one decimal requested, not the raw number
    // of bytes.
    if (const auto file = listedFile(id))
        toastCopied(bytesText(file->sizeBytes), L10n::tr("Size copied"));
}

void LargeFilesPageModel::toastCopied(const QString& text, const QString& message) const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
    // The copy itself needs no store; only the toast is left out without one.
    if (store())
        store()->toast(message, QStringLiteral("checkmark.circle.fill"));
}

// ---- Debug ribbon ----

bool LargeFilesPageModel::debugMode() const { return store() && store()->prefs().debugMode; }

QString LargeFilesPageModel::debugSummary() const
{
    return debugText(storeFiles().size(), m_visible.size(), store() ? store()->largeFilesLoadedAt() : std::nullopt, now());
}

// ---- Rules ----

QString LargeFilesPageModel::subtitleText(bool loading, qsizetype listed, const QList<LargeFile>& visible)
{
    // Only a first scan replaces the count; a rescan over listed files keeps it, since those files
    // are still on screen. The count and size cover visible files, not the whole list.
    if (loading && listed == 0)
        return L10n::tr("Scanning…");
    const qint64 count = visible.size();
    return L10n::formatPlural("%lld files · %@", count, count, bytesText(sizeOf(visible)));
}

QString LargeFilesPageModel::typeText(const QSet<LargeFileKind>& kinds)
{
    if (kinds.isEmpty())
        return L10n::tr("All types");
    // With exactly one kind the first element of the set is that kind, and its own label says more
    // than a count.
    if (kinds.size() == 1)
        return label(*kinds.begin());
    return L10n::formatPlural("%lld types", kinds.size(), qint64(kinds.size()));
}

QString LargeFilesPageModel::moveButtonLabel(bool trashing, double progress, qsizetype trashable)
{
    if (!trashing)
        return L10n::formatPlural("Move %1$lld to Trash", trashable, qint64(trashable));
    // The whole percentage with the fraction dropped: 0.999 reads 99.
    const double percent = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) * 100 : 0;
    // Progress outside the range is held to it, so 1.4 reads 100 and -0.2 reads 0. A value that is
    // not finite counts as 0, because clamp lets NaN through and converting NaN to an integer is
    // undefined. The doubled percent sign prints one.
    return L10n::format("Removing · %lld%%", qint64(std::floor(percent)));
}

QString LargeFilesPageModel::debugText(qsizetype total, qsizetype shown, const std::optional<QDateTime>& loadedAt, const QDateTime& now)
{
    // A dash stands for a list with no load time yet.
    const QString age = loadedAt ? DebugFormatters::age(*loadedAt, now) : QStringLiteral("—");
    return QStringLiteral("files: %1 total · %2 shown · cache %3").arg(total).arg(shown).arg(age);
}

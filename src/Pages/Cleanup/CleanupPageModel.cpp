/*
 * Presents the store's scan, review and clean state to the cleanup page as texts, flags and three
 * row models. follow() ties each store signal to the narrowest refresh that covers it: the tally,
 * the whole review, or just the ticks. The texts are computed on request from the store, so most
 * handlers only emit a signal. Item rows are the exception: a worker builds them, and a generation
 * number decides whether they still apply. User actions go to the store and come back as its
 * signals.
 */
#include "Pages/Cleanup/CleanupPageModel.h"

#include "Async/Executor.h"
#include "Async/ParallelFor.h"
#include "Desktop/DesktopReveal.h"
#include "Formatters/Formatters.h"
#include "Models/EnumCoding.h"
#include "Models/L10n.h"
#include "Services/Cleanup/JunkPresentation.h"
#include "State/AppState.h"
#include "Pages/Cleanup/CleanupConfirm.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QString selectionName(ReviewView::Ticks ticks)
{
    switch (ticks) {
    case ReviewView::Ticks::all: return QStringLiteral("all");
    case ReviewView::Ticks::some: return QStringLiteral("some");
    case ReviewView::Ticks::none: break;
    }
    return QStringLiteral("none");
}

QString bytesText(qint64 bytes) { return Formatters::bytes(bytes, 1); }

// The focused category's rows with their ticks, on a few threads: a big category's paths and
// lookups take longer than a frame even on a worker.
QList<CleanupItemRow> itemRows(const QList<JunkItem>& items, const QSet<QString>& selected)
{
    QList<CleanupItemRow> rows(items.size());
    // The pointer is taken once, before the threads start: data() detaches the list here, whereas
    // indexing the list itself inside the loop could do so from several threads. Each index writes
    // its own element only, so no lock is needed.
    CleanupItemRow* row = rows.data();
    ParallelFor::run(std::size_t(items.size()), ParallelFor::threads(), [&](std::size_t i) {
        const JunkItem& item = items[qsizetype(i)];
        row[i] = {item.path.path(), item, false};
        row[i].selected = selected.contains(row[i].path);
    });
    return rows;
}

std::optional<CleanupConfirmRequest> requestFrom(const QVariant& value)
{
    // Asked first because value() on a variant of another type would quietly give an empty
    // request, which could not be told from a real one.
    if (value.metaType() != QMetaType::fromType<CleanupConfirmRequest>())
        return std::nullopt;
    return value.value<CleanupConfirmRequest>();
}

}  // namespace

CleanupPageModel::CleanupPageModel(QObject* parent)
    : StoreModel(parent),
      m_tally({"sectionId", "label", "symbol", "bytes"}, {"cleanup", this}),
      m_categories({"categoryId", "label", "symbol", "countText", "sizeText", "selection", "focused", "accessibleName"},
                   {"cleanup", this}),
      m_items(this)
{
    // The connections made in follow() report later changes only; this one lays what the store
    // holds already.
    connect(this, &StoreModel::appStateChanged, this, &CleanupPageModel::refreshAll);
}

void CleanupPageModel::follow(AppState& store)
{
    for (const auto signal : {&AppState::scanningChanged, &AppState::scanStatusChanged, &AppState::scanErrorChanged,
                              &AppState::hasScannedChanged, &AppState::scanResultsChanged, &AppState::restoringScanChanged})
        connect(&store, signal, this, &CleanupPageModel::scanChanged);
    connect(&store, &AppState::scanProgressChanged, this, &CleanupPageModel::scanProgressChanged);
    connect(&store, &AppState::scanFoundChanged, this, &CleanupPageModel::refreshTally);
    connect(&store, &AppState::reviewChanged, this, &CleanupPageModel::refreshReview);
    connect(&store, &AppState::focusedCategoryChanged, this, &CleanupPageModel::refreshReview);
    // Remembers which item was toggled for the selectedChanged that follows. The shortcut in
    // refreshSelection() works only if this signal comes first; otherwise all ticks are compared.
    connect(&store, &AppState::itemToggled, this, [this](const QString& path) { m_toggled = path; });
    connect(&store, &AppState::selectedChanged, this, &CleanupPageModel::refreshSelection);
    connect(&store, &AppState::queryChanged, this, &CleanupPageModel::queryChanged);
    for (const auto signal : {&AppState::cleaningChanged, &AppState::lastFreedChanged, &AppState::lastRefusedChanged})
        connect(&store, signal, this, &CleanupPageModel::cleanChanged);
    // Connected a second time because cleanProgress() and cleanLabel() also depend on whether a
    // clean is running, not just on its fraction.
    connect(&store, &AppState::cleaningChanged, this, &CleanupPageModel::cleanProgressChanged);
    connect(&store, &AppState::cleanProgressChanged, this, &CleanupPageModel::cleanProgressChanged);
    connect(&store, &AppState::prefsChanged, this, &CleanupPageModel::refreshAll);
}

// A new store or a new language: every text and row may differ.
void CleanupPageModel::refreshAll()
{
    refreshTally();
    refreshReview();
    // Item rows hold no translated text, so after a change of language they compare equal to the
    // old ones and their accessible texts must be announced separately.
    m_items.retranslate();
    Q_EMIT languageChanged();
    Q_EMIT scanChanged();
    Q_EMIT scanProgressChanged();
    Q_EMIT queryChanged();
    Q_EMIT cleanChanged();
    Q_EMIT cleanProgressChanged();
}

void CleanupPageModel::refreshTally() { m_tally.setRows(tallyRows()); }

// The filtered lists or the focus changed: the columns are laid again.
void CleanupPageModel::refreshReview()
{
    // The lists are about to change, and the rebuilt rows carry their own ticks, so a remembered
    // toggle has no further use.
    m_toggled.reset();
    m_categories.setRows(categoryRows());
    buildItemRows();
    Q_EMIT reviewChanged();
    Q_EMIT focusedChanged();
    Q_EMIT selectionChanged();
}

// Only the ticks changed: a tick touches its row and its category's box, nothing is laid again.
void CleanupPageModel::refreshSelection()
{
    // The category rows are made anew in full, but they are few beside the items, and the keyed
    // model receives them under the same ids.
    m_categories.setRows(categoryRows());
    // The review knows the row of a tick; rows still on their way from a worker may not match it.
    const auto toggled = std::exchange(m_toggled, std::nullopt);
    const qsizetype row = toggled ? store()->review().visibleRowOf(*toggled, focusedIndex()) : -1;
    // The row number comes from the review, while m_items may still show the previous category.
    // Range and path are both checked, and on a mismatch every tick is compared instead.
    if (row >= 0 && row < m_items.rowCount() && m_items.rows()[row].path == *toggled)
        m_items.setSelected(row, store()->selected().contains(*toggled));
    else
        refreshItemTicks();
    Q_EMIT focusedChanged();
    Q_EMIT selectionChanged();
}

void CleanupPageModel::refreshItemTicks() { m_items.setSelection(store()->selected()); }

QString CleanupPageModel::language() const { return store() ? store()->language() : L10n::language(); }

QString CleanupPageModel::sizeText(double bytes)
{
    // 2^63 itself does not fit; anything from there on is the largest count.
    constexpr double beyond = 9223372036854775808.0;
    // Written as a negation so that NaN, for which every comparison is false, gives 0 just as a
    // negative number does.
    if (!(bytes > 0))
        return bytesText(0);
    // The bound is tested before the cast, because converting a double outside the range of qint64
    // is undefined.
    return bytesText(bytes >= beyond ? std::numeric_limits<qint64>::max() : qint64(bytes));
}

// ---- Landing and scan progress ----

bool CleanupPageModel::showsReview() const { return store() && store()->hasScanned() && !store()->scanResults().isEmpty(); }

// The saved scan read back at launch shows as the end of a scan, the results being reviewed.
bool CleanupPageModel::scanning() const { return store() && (store()->scanning() || store()->restoringScan()); }

QString CleanupPageModel::scanStatus() const
{
    if (!store())
        return {};
    // While the saved scan is read back, this fixed text replaces the store's own status.
    return store()->restoringScan() ? L10n::tr("Reviewing results") : store()->scanStatus();
}

double CleanupPageModel::scanProgress() const { return store() ? store()->scanProgress() : 0; }

QString CleanupPageModel::landingDescription() const
{
    // A scan error takes the place of the usual description, so the landing view needs no separate
    // field for it.
    if (store() && store()->scanError())
        return *store()->scanError();
    return L10n::tr("Find the caches, logs and leftovers your computer no longer needs, then see every path before anything is removed.");
}

QString CleanupPageModel::landingActionLabel() const
{
    const bool scanned = store() && store()->hasScanned();
    return actionLabel(scanning(), scanStatus(), scanned ? L10n::tr("Scan again") : L10n::tr("Scan"));
}

QString CleanupPageModel::trailing() const
{
    // The engine's tally, not while the saved scan is read back: nothing is found then.
    if (store() && store()->scanning())
        return QStringLiteral("tally");
    if (store() && store()->hasScanned() && store()->scanResults().isEmpty())
        return QStringLiteral("allClear");
    return {};
}

QList<KeyedListModel::Row> CleanupPageModel::tallyRows() const
{
    QList<KeyedListModel::Row> rows;
    if (!store())
        return rows;
    // Either number is enough to list a section: 0 items with 40 bytes stays, 0 and 0 is skipped.
    for (const DunlinCleanup::FoundSection& section : store()->scanFound()) {
        // The engine announces every section it passes, found or not; only what it found is listed.
        if (section.items < 1 && section.bytes < 1)
            continue;
        const JunkPresentation presentation = JunkPresentation::forSection(section.id);
        // The size goes out as a double, the number type of QML's JavaScript, and sizeText() takes
        // it back in that form.
        rows << KeyedListModel::Row{section.id, {section.id, presentation.label, rawValue(presentation.icon), double(section.bytes)}};
    }
    return rows;
}

// ---- Review ----

QString CleanupPageModel::headerTitle() const
{
    const qint64 total = store() ? store()->review().remainingBytes() : 0;
    return L10n::format("There is %1$@ of junk on your computer", bytesText(total));
}

QString CleanupPageModel::headerSubtitle() const
{
    const qsizetype items = store() ? store()->review().remainingCount() : 0;
    const qsizetype categories = store() ? store()->visibleCategories().size() : 0;
    // Items and categories are pluralised separately and then joined, since one string could
    // follow only one of the two counts: 5 items may lie in 1 category.
    return L10n::format("%1$@ across %2$@ · reviewed by the cleanup engine",
                        L10n::formatPlural("%1$@ items", items, Formatters::grouped(items)),
                        L10n::formatPlural("%1$lld categories", categories, qint64(categories)));
}

QString CleanupPageModel::query() const { return store() ? store()->query() : QString(); }

void CleanupPageModel::setQuery(const QString& query)
{
    // Passing on only a real change keeps a text field bound to the query from setting off the
    // same filtering again.
    if (store() && query != store()->query())
        store()->setQuery(query);
}

QString CleanupPageModel::rescanLabel() const
{
    return actionLabel(scanning(), scanStatus(), L10n::tr("Rescan"));
}

QList<KeyedListModel::Row> CleanupPageModel::categoryRows() const
{
    QList<KeyedListModel::Row> rows;
    if (!store())
        return rows;
    const ReviewView& review = store()->review();
    const QList<JunkCategory>& visible = review.visible();
    // The focus is looked up among the visible categories, so when the search hides the focused
    // one, the first visible row is marked instead.
    const qsizetype focus = focusIndex(visible, store()->focusedCategory());
    for (qsizetype i = 0; i < visible.size(); ++i) {
        const JunkCategory& category = visible[i];
        const JunkPresentation presentation = JunkPresentation::forSection(category.id);
        const QString size = bytesText(review.visibleBytes(i));
        const qint64 count = category.items.size();
        // The values follow the order of the role names given to m_categories in the constructor.
        // The key is the category's id, which keeps a row's identity when its count or ticks
        // change.
        rows << KeyedListModel::Row{
            category.id,
            {category.id, presentation.label, rawValue(presentation.icon),
             L10n::formatPlural("%1$@ items", count, Formatters::grouped(count)), size, selectionName(review.visibleTicks(i)),
             i == focus, L10n::formatPlural("%1$@, %2$@, %3$lld items", count, presentation.label, size, count)}};
    }
    return rows;
}

QVariantMap CleanupPageModel::focused() const
{
    const JunkCategory* category = focusedVisible();
    if (!category)
        return {};
    const JunkPresentation presentation = JunkPresentation::forSection(category->id);
    // Only a fully ticked category offers to deselect; a partly ticked one still reads "Select
    // all". The ticks are those of the visible items.
    const bool all = store()->review().visibleTicks(focusedIndex()) == ReviewView::Ticks::all;
    return {{QStringLiteral("id"), category->id},
            {QStringLiteral("label"), presentation.label},
            {QStringLiteral("blurb"), presentation.blurb},
            {QStringLiteral("startsUnticked"), presentation.startsUnticked},
            {QStringLiteral("selectAllLabel"), all ? L10n::tr("Deselect all") : L10n::tr("Select all")}};
}

// A category of 100,000 items takes longer than a frame to look up: its rows are built on a
// worker and arrive in one insertion, with the ticks as they were when the build began.
void CleanupPageModel::buildItemRows()
{
    // Raised even when no category is focused, so that a build still under way for the former
    // category is dropped on arrival.
    const quint64 generation = ++m_itemsGeneration;
    const JunkCategory* category = focusedVisible();
    if (!category) {
        // Goes through the same function as a finished build, only without a worker, so the old
        // rows vanish at once.
        applyItemRows(generation, {}, {});
        return;
    }
    const std::shared_ptr<Executor>& executor = store()->executor();
    QPointer<CleanupPageModel> self(this);
    // Weak: work still queued when the executor goes must not keep it alive.
    executor->runInBackground([weak = std::weak_ptr(executor), self, generation, items = category->items,
                               selected = store()->selected()] {
        // The executor is locked only when the job runs. If it has gone by then, there is no main
        // thread queue to deliver to and the build is skipped.
        const auto executor = weak.lock();
        if (!executor)
            return;
        // The capture calls itemRows() while the lambda is being made, which is still on the
        // worker; the main thread receives finished rows.
        executor->postToMain([self, generation, built = itemRows(items, selected), selected] {
            if (self)
                self->applyItemRows(generation, built, selected);
        });
    });
}

void CleanupPageModel::applyItemRows(quint64 generation, const QList<CleanupItemRow>& rows, const QSet<QString>& ticked)
{
    if (generation != m_itemsGeneration)
        return;  // a newer list is on its way
    m_items.setRows(rows);
    // Ticks may have changed while the worker was busy, and refreshSelection() could then reach
    // only the old rows. Comparing the selection used for the build with the present one catches
    // that, and a match saves the pass over all rows.
    if (store() && store()->selected() != ticked)
        refreshItemTicks();
}

QString CleanupPageModel::selectionTitle() const
{
    return selectionText(store() ? store()->review().selectedCount() : 0);
}

QString CleanupPageModel::selectionSize() const { return bytesText(store() ? store()->review().selectedBytes() : 0); }

bool CleanupPageModel::hasSelection() const { return store() && store()->review().selectedCount() > 0; }

bool CleanupPageModel::cleaning() const { return store() && store()->cleaning(); }

// An invalid variant means that no clean is running, which a plain number could not tell from a
// clean at 0. cleaning() is false without a store, so the store is read only when there is one.
QVariant CleanupPageModel::cleanProgress() const { return cleaning() ? QVariant(store()->cleanProgress()) : QVariant(); }

QString CleanupPageModel::cleanLabel() const { return cleanButtonLabel(cleaning(), store() ? store()->cleanProgress() : 0); }

QString CleanupPageModel::freedNote() const { return freedText(store() ? store()->lastFreed() : 0); }

QString CleanupPageModel::keptNote() const { return keptText(store() ? store()->lastRefused() : QList<DunlinCleanup::RefusedItem>{}); }

// ---- Operations ----

void CleanupPageModel::startScan()
{
    if (store())
        store()->startScan();
}

void CleanupPageModel::cancelScan()
{
    if (store())
        store()->cancelScan();
}

void CleanupPageModel::focusCategory(const QString& id)
{
    if (store())
        store()->setFocusedCategory(id);
}

void CleanupPageModel::toggleCategory(const QString& id)
{
    // The category is taken from the visible list, so an id that the search has filtered out does
    // nothing.
    if (const auto category = visibleCategory(id))
        store()->toggleCategory(*category);
}

void CleanupPageModel::toggleItem(const QString& path)
{
    if (store())
        store()->toggle(path);
}

void CleanupPageModel::protectLocation(const QString& path)
{
    // An empty path names no location and is not passed on as an exclusion.
    if (store() && !path.isEmpty())
        store()->excludeLocation(QUrl::fromLocalFile(path));
}

bool CleanupPageModel::reveal(const QString& path) const
{
    return DesktopReveal::reveal(QUrl::fromLocalFile(path));
}

void CleanupPageModel::copyPath(const QString& path) const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(path);
}

QVariant CleanupPageModel::makeRequest() const
{
    // The selected items are copied into the request at this moment. The overlay's text and
    // confirm() both read that copy, so what is cleaned is what was shown, even if the selection
    // changes in between.
    return QVariant::fromValue(CleanupConfirmRequest{.items = store() ? store()->selectedItems() : QList<JunkItem>{}});
}

ZestConfirmContent CleanupPageModel::confirmContent(const QVariant& request) const
{
    // A value of another type counts as an empty request and leads to the "Nothing selected"
    // content.
    const auto pending = requestFrom(request);
    return CleanupConfirm::content(pending ? pending->items : QList<JunkItem>{});
}

void CleanupPageModel::confirm(const QVariant& request)
{
    const auto pending = requestFrom(request);
    // An empty request is dropped here, so pressing OK on the "Nothing selected" notice starts no
    // clean.
    if (store() && pending && !pending->items.isEmpty())
        store()->clean(pending->items);
}

// ---- Rules ----

QString CleanupPageModel::actionLabel(bool scanning, const QString& status, const QString& idle)
{
    if (!scanning)
        return idle;
    // A scan can be running before it has reported a status, and the button then falls back on a
    // general word.
    return status.isEmpty() ? L10n::tr("Scanning") : status;
}

// The progress is held between 0 and 1, so 1.7 reads 100 and -0.2 reads 0. Clamping would let NaN
// through to the integer conversion, where it is undefined, so a value that is not finite counts
// as 0.
QString CleanupPageModel::cleanButtonLabel(bool cleaning, double progress)
{
    if (!cleaning)
        return L10n::tr("Clean Up");
    // The whole percentage with the fraction dropped: 0.999 reads 99.
    const double percent = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) * 100 : 0;
    return L10n::format("Cleaning · %lld%%", qint64(std::floor(percent)));
}

QString CleanupPageModel::selectionText(qsizetype count)
{
    return count > 0 ? L10n::formatPlural("%1$@ items selected", count, Formatters::grouped(count)) : L10n::tr("Nothing selected");
}

QString CleanupPageModel::freedText(qint64 lastFreed)
{
    // Zero stands for nothing freed and gives an empty text instead of a note about 0 bytes.
    return lastFreed >= 1 ? L10n::format("Freed %1$@ last run", bytesText(lastFreed)) : QString();
}

QString CleanupPageModel::keptText(const QList<DunlinCleanup::RefusedItem>& refused)
{
    // Items the Trash could not take were not judged unsafe: they get their own text, naming the
    // Trash folder (a clean goes to one or two at most; the first one named stands for them).
    const qsizetype unwritable = std::count_if(refused.begin(), refused.end(), [](const DunlinCleanup::RefusedItem& item) {
        return item.reason == DunlinCleanup::Refusal::trashUnwritable;
    });
    // Whatever was refused for another reason counts as kept: of 5 refused items with 2
    // unwritable, 3 are kept and both notes appear. With no refusals neither part is added and the
    // text is empty.
    const qsizetype kept = refused.size() - unwritable;
    QStringList parts;
    if (kept > 0)
        parts << L10n::formatPlural("%1$lld items kept for safety", kept, qint64(kept));
    if (unwritable > 0)
        parts << L10n::formatPlural("%1$lld items not moved: the Trash at %2$@ could not be written", unwritable,
                                    qint64(unwritable), DunlinCleanup::unwritableTrash(refused).value_or(QString()));
    return parts.join(QStringLiteral(" · "));
}

// The result is -1 only for an empty list. With a, b and c visible, a focus on b gives 1, while no
// focus, or one on a hidden category, gives 0.
qsizetype CleanupPageModel::focusIndex(const QList<JunkCategory>& visible, const std::optional<QString>& focus)
{
    if (visible.isEmpty())
        return -1;
    if (focus)
        for (qsizetype i = 0; i < visible.size(); ++i)
            if (visible[i].id == *focus)
                return i;
    return 0;
}

qsizetype CleanupPageModel::focusedIndex() const
{
    return store() ? focusIndex(store()->visibleCategories(), store()->focusedCategory()) : -1;
}

// The pointer leads into the store's own list and holds only until that list changes, so callers
// use it at once; buildItemRows() copies the items before its work leaves this thread.
const JunkCategory* CleanupPageModel::focusedVisible() const
{
    const qsizetype index = focusedIndex();
    return index < 0 ? nullptr : &store()->visibleCategories()[index];
}

// Returns a copy, unlike focusedVisible(), because toggling makes the store change its state while
// the category is still in use.
std::optional<JunkCategory> CleanupPageModel::visibleCategory(const QString& id) const
{
    if (!store())
        return std::nullopt;
    for (const JunkCategory& category : store()->visibleCategories())
        if (category.id == id)
            return category;
    return std::nullopt;
}

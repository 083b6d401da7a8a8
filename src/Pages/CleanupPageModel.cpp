/*
 * Turns the shared store's state into the texts and rows of the cleanup page and hands the page's
 * actions back to the store. A store signal becomes one changed(), after which each getter works
 * out its value afresh from the store, so no copy here can go stale. Without a store the getters
 * fall back to neutral values and the store operations do nothing. Cleaning takes steps in order:
 * makeRequest freezes the selection, confirmContent words it, and confirm sends those same items
 * to the store.
 */
#include "Pages/CleanupPageModel.h"

#include "Formatters/Formatters.h"
#include "Models/EnumCoding.h"
#include "Models/L10n.h"
#include "Platform/FileManager.h"
#include "Services/Cleanup/JunkPresentation.h"
#include "Services/FS.h"
#include "State/AppState.h"
#include "UI/CleanupConfirm.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <cmath>
#include <limits>

namespace {

// Every store change the page draws.
constexpr void (AppState::*observedSignals[])() = {
    &AppState::scanningChanged,     &AppState::scanProgressChanged, &AppState::scanStatusChanged,
    &AppState::scanFoundChanged,    &AppState::scanErrorChanged,    &AppState::hasScannedChanged,
    &AppState::scanResultsChanged,  &AppState::cleaningChanged,     &AppState::cleanProgressChanged,
    &AppState::selectedChanged,     &AppState::cleanedChanged,      &AppState::queryChanged,
    &AppState::sortKeyChanged,      &AppState::onlySelectedChanged, &AppState::focusedCategoryChanged,
    &AppState::lastFreedChanged,    &AppState::lastRefusedChanged,  &AppState::prefsChanged,
};

// The switch has no default, so a compiler can warn when the enum gains a value; the return after
// it covers none and keeps every path returning a string.
QString selectionName(AppState::SelectionState state)
{
    switch (state) {
    case AppState::SelectionState::all: return QStringLiteral("all");
    case AppState::SelectionState::some: return QStringLiteral("some");
    case AppState::SelectionState::none: break;
    }
    return QStringLiteral("none");
}

// An empty list totals 0. The sum goes through saturatingAdd rather than plain +, because signed
// overflow is undefined behaviour in C++.
qint64 sizeOf(const QList<JunkItem>& items)
{
    qint64 total = 0;
    for (const JunkItem& item : items)
        total = saturatingAdd(total, item.sizeBytes);
    return total;
}

// Each size this model words passes through here, so rows, header and notes keep the same
// one-digit form.
QString bytesText(qint64 bytes) { return Formatters::bytes(bytes, 1); }

QVariantMap itemRow(const JunkItem& item, bool selected)
{
    const QString shown = FS::displayPath(item.path.toLocalFile());
    const QString size = bytesText(item.sizeBytes);
    // This path is the row's key: items() looks up the same item.path.path() form in the store's
    // selected set, and toggleItem passes the string on unchanged. The display path is for reading
    // only; using it as the key would break the ticks.
    return {{QStringLiteral("path"), item.path.path()},
            {QStringLiteral("name"), item.name},
            {QStringLiteral("displayPath"), shown},
            {QStringLiteral("sizeText"), size},
            {QStringLiteral("selected"), selected},
            {QStringLiteral("accessibleName"), L10n::format("%1$@, %2$@, %3$@", item.name, shown, size)},
            {QStringLiteral("accessibleValue"), selected ? L10n::tr("selected") : L10n::tr("not selected")}};
}

std::optional<CleanupConfirmRequest> requestFrom(const QVariant& value)
{
    // The type must match exactly. On any other value, value<>() could return a default-made
    // request, with a fresh id and no items, which looks just like a real request for an empty
    // selection.
    if (value.metaType() != QMetaType::fromType<CleanupConfirmRequest>())
        return std::nullopt;
    return value.value<CleanupConfirmRequest>();
}

}  // namespace

CleanupPageModel::CleanupPageModel(QObject* parent) : QObject(parent) {}

QObject* CleanupPageModel::appStateObject() const { return m_state; }

void CleanupPageModel::setAppState(QObject* state)
{
    // The cast gives null for null and for any object that is not an AppState, so either one
    // detaches the model from its current store.
    auto* store = qobject_cast<AppState*>(state);
    if (store == m_state)
        return;
    // Must run before the pointer is replaced. Otherwise the old store would go on triggering
    // changed(), and coming back to it later would connect every signal twice.
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = store;
    if (m_state) {
        for (const auto signal : observedSignals)
            connect(m_state, signal, this, &CleanupPageModel::changed);
    }
    // Emitted last, because directly connected slots run inside the emit and must already read the
    // new store. changed() is needed too: every text depends on the store, yet the swap itself
    // sets off no store signal.
    Q_EMIT appStateChanged();
    Q_EMIT changed();
}

// Without a store the language comes straight from L10n, so the page's texts still have one to
// follow.
QString CleanupPageModel::language() const { return m_state ? m_state->language() : L10n::language(); }

QString CleanupPageModel::sizeText(double bytes)
{
    // 2^63 itself does not fit; anything from there on is the largest count.
    constexpr double beyond = 9223372036854775808.0;
    // Written as a negated comparison so that NaN is caught along with zero and negatives: every
    // comparison with NaN is false, and bytes <= 0 would let it through to the integer cast.
    if (!(bytes > 0))
        return bytesText(0);
    // Infinity takes the first branch. The cast is reached only by values that fit, since an
    // out-of-range one would be undefined; it drops the fraction, so 1536.9 counts as 1536.
    return bytesText(bytes >= beyond ? std::numeric_limits<qint64>::max() : qint64(bytes));
}

// ---- Landing and scan progress ----

bool CleanupPageModel::showsReview() const { return m_state && m_state->hasScanned() && !m_state->scanResults().isEmpty(); }

bool CleanupPageModel::scanning() const { return m_state && m_state->scanning(); }

double CleanupPageModel::scanProgress() const { return m_state ? m_state->scanProgress() : 0; }

QString CleanupPageModel::landingDescription() const
{
    // A scan error takes the place of the usual description for as long as the store holds one.
    if (m_state && m_state->scanError())
        return *m_state->scanError();
    return L10n::tr("Find the caches, logs and leftovers your Mac no longer needs, then see every path before anything is removed.");
}

QString CleanupPageModel::landingActionLabel() const
{
    // Picks only the idle wording: "Scan" before the first finished scan, "Scan again" after it.
    // While a scan runs, actionLabel ignores it.
    const bool scanned = m_state && m_state->hasScanned();
    return actionLabel(scanning(), m_state ? m_state->scanStatus() : QString(), scanned ? L10n::tr("Scan again") : L10n::tr("Scan"));
}

QString CleanupPageModel::trailing() const
{
    // Tested first, so a rescan that follows an empty result shows the tally and not "allClear".
    // The empty string is left for the idle cases: no scan yet, or results present, when
    // showsReview is true.
    if (scanning())
        return QStringLiteral("tally");
    if (m_state && m_state->hasScanned() && m_state->scanResults().isEmpty())
        return QStringLiteral("allClear");
    return {};
}

QVariantList CleanupPageModel::tally() const
{
    QVariantList rows;
    if (!m_state)
        return rows;
    for (const DunlinCleanup::FoundSection& section : m_state->scanFound()) {
        const JunkPresentation presentation = JunkPresentation::forSection(section.id);
        // Carries the size twice: as a raw number, in the double that QML numbers use (exact up to
        // 2^53), and as finished text.
        rows << QVariantMap{{QStringLiteral("id"), section.id},
                            {QStringLiteral("label"), presentation.label},
                            {QStringLiteral("icon"), rawValue(presentation.icon)},
                            {QStringLiteral("bytes"), double(section.bytes)},
                            {QStringLiteral("sizeText"), bytesText(section.bytes)}};
    }
    return rows;
}

// ---- Review ----

QString CleanupPageModel::headerTitle() const
{
    const qint64 total = m_state ? sizeOf(m_state->allRemainingItems()) : 0;
    return L10n::format("There is %1$@ of junk on your Mac", bytesText(total));
}

QString CleanupPageModel::headerSubtitle() const
{
    // The two counts come from different lists: items from allRemainingItems, which headerTitle
    // also totals, and categories from visibleCategories, which categories() draws.
    const qsizetype items = m_state ? m_state->allRemainingItems().size() : 0;
    const qsizetype categories = m_state ? m_state->visibleCategories().size() : 0;
    return L10n::format("%1$@ items across %2$lld categories · reviewed by the cleanup engine", Formatters::grouped(items),
                        qint64(categories));
}

QString CleanupPageModel::query() const { return m_state ? m_state->query() : QString(); }

void CleanupPageModel::setQuery(const QString& query)
{
    // An unchanged text stops here, so a field that writes back what it has just read does not set
    // the store off again.
    if (m_state && query != m_state->query())
        m_state->setQuery(query);
}

QString CleanupPageModel::rescanLabel() const
{
    return actionLabel(scanning(), m_state ? m_state->scanStatus() : QString(), L10n::tr("Rescan"));
}

QVariantList CleanupPageModel::categories() const
{
    QVariantList rows;
    if (!m_state)
        return rows;
    const QList<JunkCategory> visible = m_state->visibleCategories();
    // The index is valid only for this copy of the list, so the loop below must walk the same one.
    // focused() and items() find their category by the same rule, which keeps the highlighted row
    // and the item list in step.
    const qsizetype focus = focusIndex(visible, m_state->focusedCategory());
    for (qsizetype i = 0; i < visible.size(); ++i) {
        const JunkCategory& category = visible[i];
        const JunkPresentation presentation = JunkPresentation::forSection(category.id);
        const QString size = bytesText(sizeOf(category.items));
        const qint64 count = category.items.size();
        rows << QVariantMap{
            {QStringLiteral("id"), category.id},
            {QStringLiteral("label"), presentation.label},
            {QStringLiteral("icon"), rawValue(presentation.icon)},
            {QStringLiteral("countText"), L10n::format("%1$@ items", Formatters::grouped(count))},
            {QStringLiteral("sizeText"), size},
            {QStringLiteral("state"), selectionName(m_state->selectionState(category))},
            {QStringLiteral("focused"), i == focus},
            {QStringLiteral("accessibleName"), L10n::format("%1$@, %2$@, %3$lld items", presentation.label, size, count)}};
    }
    return rows;
}

QVariantMap CleanupPageModel::focused() const
{
    // Empty when there is no store or no visible category. Once a category is found the store is
    // known to exist, so m_state needs no check of its own below.
    const auto category = focusedVisible();
    if (!category)
        return {};
    const JunkPresentation presentation = JunkPresentation::forSection(category->id);
    // Only a fully ticked category offers "Deselect all"; a partly ticked one still offers "Select
    // all".
    const bool all = m_state->selectionState(*category) == AppState::SelectionState::all;
    return {{QStringLiteral("id"), category->id},
            {QStringLiteral("label"), presentation.label},
            {QStringLiteral("blurb"), presentation.blurb},
            {QStringLiteral("startsUnticked"), presentation.startsUnticked},
            {QStringLiteral("selectAllLabel"), all ? L10n::tr("Deselect all") : L10n::tr("Select all")}};
}

QVariantList CleanupPageModel::items() const
{
    QVariantList rows;
    const auto category = focusedVisible();
    if (!category)
        return rows;
    // Fetched once for the whole loop, then looked up by hash for each row, so a long category
    // does not search the selection item by item.
    const QSet<QString>& selected = m_state->selected();
    rows.reserve(category->items.size());
    for (const JunkItem& item : category->items)
        rows << itemRow(item, selected.contains(item.path.path()));
    return rows;
}

QString CleanupPageModel::selectionTitle() const
{
    return selectionText(m_state ? m_state->selectedItems().size() : 0);
}

QString CleanupPageModel::selectionSize() const { return bytesText(m_state ? sizeOf(m_state->selectedItems()) : 0); }

bool CleanupPageModel::hasSelection() const { return m_state && !m_state->selectedItems().isEmpty(); }

bool CleanupPageModel::cleaning() const { return m_state && m_state->cleaning(); }

// An invalid QVariant means no clean is running, which the page can tell apart from 0, a clean
// that has just begun.
QVariant CleanupPageModel::cleanProgress() const { return cleaning() ? QVariant(m_state->cleanProgress()) : QVariant(); }

QString CleanupPageModel::cleanLabel() const { return cleanButtonLabel(cleaning(), m_state ? m_state->cleanProgress() : 0); }

QString CleanupPageModel::freedNote() const { return freedText(m_state ? m_state->lastFreed() : 0); }

QString CleanupPageModel::keptNote() const { return keptText(m_state ? m_state->lastRefused().size() : 0); }

// ---- Operations ----

void CleanupPageModel::startScan()
{
    if (m_state)
        m_state->startScan();
}

void CleanupPageModel::cancelScan()
{
    if (m_state)
        m_state->cancelScan();
}

void CleanupPageModel::focusCategory(const QString& id)
{
    if (m_state)
        m_state->setFocusedCategory(id);
}

void CleanupPageModel::toggleCategory(const QString& id)
{
    // The id is looked up among the visible categories, so one that has since gone from view does
    // nothing. A match also proves that the store exists.
    if (const auto category = visibleCategory(id))
        m_state->toggleCategory(*category);
}

void CleanupPageModel::toggleItem(const QString& path)
{
    if (m_state)
        m_state->toggle(path);
}

void CleanupPageModel::protectLocation(const QString& path)
{
    // An empty path is turned away before it can become an empty URL. fromLocalFile takes the
    // string as a file path, so a # or % in a name stays part of the name.
    if (m_state && !path.isEmpty())
        m_state->excludeLocation(QUrl::fromLocalFile(path));
}

bool CleanupPageModel::reveal(const QString& path) const
{
    // Needs no store. The lambda is how FileManager opens a folder, through the desktop's own
    // handler, and its success is passed back.
    return FileManager::reveal(QUrl::fromLocalFile(path), [](const QUrl& folder) { return QDesktopServices::openUrl(folder); });
}

void CleanupPageModel::copyPath(const QString& path) const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(path);
}

QVariant CleanupPageModel::makeRequest() const
{
    // Only items is named, so id keeps its default initializer and each call gets a new one: two
    // requests for the same items still compare unequal.
    return QVariant::fromValue(CleanupConfirmRequest{.items = m_state ? m_state->selectedItems() : QList<JunkItem>{}});
}

ZestConfirmContent CleanupPageModel::confirmContent(const QVariant& request) const
{
    // A value that is not a request is worded like an empty one instead of failing.
    const auto pending = requestFrom(request);
    return CleanupConfirm::content(pending ? pending->items : QList<JunkItem>{});
}

void CleanupPageModel::confirm(const QVariant& request)
{
    const auto pending = requestFrom(request);
    // A foreign value or an empty request ends here, so the store is never asked to clean nothing.
    if (m_state && pending && !pending->items.isEmpty())
        m_state->clean(pending->items);
}

// ---- Rules ----

QString CleanupPageModel::actionLabel(bool scanning, const QString& status, const QString& idle)
{
    if (!scanning)
        return idle;
    // A scan that has not reported a status yet still gets a label.
    return status.isEmpty() ? L10n::tr("Scanning") : status;
}

// Progress is forced into 0 to 1 first: 0.456 reads 45, 1.7 reads 100, and NaN or infinity reads
// 0, as neither can be cast to an integer. With the fraction dropped, 100 appears only once
// progress reaches 1.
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
    return count > 0 ? L10n::format("%1$@ items selected", Formatters::grouped(count)) : L10n::tr("Nothing selected");
}

// Zero or less gives an empty string, so there is no note until something has been freed.
QString CleanupPageModel::freedText(qint64 lastFreed)
{
    return lastFreed >= 1 ? L10n::format("Freed %1$@ last run", bytesText(lastFreed)) : QString();
}

QString CleanupPageModel::keptText(qsizetype refused)
{
    return refused > 0 ? L10n::format("%1$lld items kept for safety", qint64(refused)) : QString();
}

// With a, b and c visible, a focus on b gives 1, while no focus or a focus on a hidden z gives 0.
// Only an empty list gives -1, so callers must check for it before indexing.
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

std::optional<JunkCategory> CleanupPageModel::focusedVisible() const
{
    if (!m_state)
        return std::nullopt;
    const QList<JunkCategory> visible = m_state->visibleCategories();
    const qsizetype index = focusIndex(visible, m_state->focusedCategory());
    // Returns a copy, because the list it is taken from ends with this call.
    return index < 0 ? std::nullopt : std::optional(visible[index]);
}

std::optional<JunkCategory> CleanupPageModel::visibleCategory(const QString& id) const
{
    if (!m_state)
        return std::nullopt;
    // The match is returned by value, since the list being walked may be a temporary that does not
    // outlive the loop.
    for (const JunkCategory& category : m_state->visibleCategories())
        if (category.id == id)
            return category;
    return std::nullopt;
}

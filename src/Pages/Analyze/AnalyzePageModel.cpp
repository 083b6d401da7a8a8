/*
 * Turns the store's scan results into a header, a breadcrumb and a list of rows, and passes the
 * page's clicks back to the store. Store signals lead to one refresh step, which works out the
 * current level: the measured locations at the root, or the cached entries of the innermost open
 * folder. When the children differ, their rows are built on a worker and come back to the main
 * thread under a generation number, so a late batch for an older level is dropped. Hover and
 * selection are kept as paths and written into single rows.
 */
#include "Pages/Analyze/AnalyzePageModel.h"

#include "Async/Async.h"
#include "Async/ParallelFor.h"
#include "Formatters/Formatters.h"
#include "Models/JunkItem.h"
#include "Models/L10n.h"
#include "Platform/QuickLookService.h"
#include "Platform/StandardPath.h"
#include "State/AppState.h"

#include <QPointer>
#include <QUrl>
#include <algorithm>

namespace {

// Every store change the page draws.
constexpr void (AppState::*observedSignals[])() = {
    &AppState::analyzeLocationsChanged, &AppState::analyzeSizesChanged, &AppState::analyzeScanningChanged,
    &AppState::lensStackChanged,        &AppState::lensCacheChanged,    &AppState::lensLoadingChanged,
    &AppState::prefsChanged,
};

const QString copiedIcon = QStringLiteral("checkmark.circle.fill");

// The places of the marks among a row's values.
constexpr qsizetype kSelectedRole = 5;
// Both numbers count from 0 through the role names given to m_rows and the values childRows fills
// in; a role added or moved ahead of them there has to move them here too.
constexpr qsizetype kHoveredRole = 6;

QString sizeText(qint64 bytes) { return Formatters::bytes(bytes, 1); }

}  // namespace

// One level's rows with their lookup index: `at` pairs each path's hash with its row's place. The
// two belong together, as places from one level mean nothing in another.
struct AnalyzePageModel::ChildRows {
    QList<KeyedListModel::Row> rows;
    std::vector<std::pair<std::size_t, qsizetype>> at;
};

AnalyzePageModel::AnalyzePageModel(QObject* parent) : AnalyzePageModel(AnalyzeDesktop::live(), parent) {}

AnalyzePageModel::AnalyzePageModel(AnalyzeDesktop desktop, QObject* parent)
    : StoreModel(parent),
      m_desktop(std::move(desktop)),
      m_crumbs({"depth", "label", "isRoot", "current"}, {"analyze", this}),
      m_rows({"path", "name", "isDirectory", "sizeText", "fraction", "selected", "hovered", "divider"}, {"analyze", this})
{
    connect(this, &StoreModel::appStateChanged, this, &AnalyzePageModel::refresh);
}

void AnalyzePageModel::follow(AppState& store)
{
    for (const auto signal : observedSignals)
        connect(&store, signal, this, &AnalyzePageModel::refresh);
    readRootLabel(store.executor());
}

void AnalyzePageModel::readRootLabel(const std::shared_ptr<Executor>& executor)
{
    if (!m_desktop.rootLabel || !executor)
        return;
    // The function is copied into the work, so the worker does not touch the model, which may be
    // gone before the disk answers; the QPointer tells the continuation whether it is.
    runAsync(executor, {}, [read = m_desktop.rootLabel](std::stop_token) { return read(); })
        .then([self = QPointer(this)](const QString& label) {
            if (!self || label == self->m_rootLabel)
                return;
            self->m_rootLabel = label;
            self->refresh();
        });
}

// ---- Derived values ----

QList<AnalyzePageModel::LensNode> AnalyzePageModel::overviewChildren(const QList<DunlinService::OverviewLocation>& locations,
                                                                     const QHash<QString, std::optional<qint64>>& sizes)
{
    QList<LensNode> nodes;
    for (const auto& location : locations) {
        const std::optional<qint64> bytes = sizes.value(location.path);
        if (bytes && *bytes >= 1)
            nodes.append(LensNode{location.name, location.path, true, *bytes, std::nullopt});
    }
    // A plain sort could swap locations of equal size when another one's size comes in, and their
    // rows would change places for no reason.
    std::stable_sort(nodes.begin(), nodes.end(), [](const LensNode& a, const LensNode& b) { return a.bytes > b.bytes; });
    return nodes;
}

QString AnalyzePageModel::displayName(const QString& path, const QString& rootLabel)
{
    if (path == QStringLiteral("/"))
        return rootLabel.isEmpty() ? L10n::tr("Computer") : rootLabel;
    const QString last = path.section(QLatin1Char('/'), -1);
    return last.isEmpty() ? path : last;
}

double AnalyzePageModel::fraction(qint64 bytes, qint64 largest)
{
    if (largest <= 0)
        return 0;
    // 50 of 200 bytes gives 0.25. The cap matters if a child is larger than `largest`, which
    // childRows takes from the first child without looking further.
    return std::min(double(bytes) / double(largest), 1.0);
}

qint64 AnalyzePageModel::totalBytes(const QList<LensNode>& nodes)
{
    qint64 total = 0;
    for (const LensNode& node : nodes)
        total = saturatingAdd(total, node.bytes);
    return total;
}

std::shared_ptr<Executor> AnalyzePageModel::executor() const { return store() ? store()->executor() : nullptr; }

std::optional<QString> AnalyzePageModel::currentFolder() const
{
    if (!store() || store()->lensStack().isEmpty())
        return std::nullopt;
    return store()->lensStack().last();
}

// A folder inside one being walked waits for that walk, which brings its entries too.
bool AnalyzePageModel::beingWalked(const QString& folder) const
{
    const auto& walking = store()->lensLoading();
    return std::any_of(walking.begin(), walking.end(), [&](const QString& walked) { return StandardPath::isAtOrUnder(folder, walked); });
}

void AnalyzePageModel::refresh()
{
    const std::optional<QString> folder = currentFolder();
    QList<LensNode> children;
    if (!store()) {
        m_loading = false;
    } else if (folder) {
        const auto& cache = store()->lensCache();
        const auto it = cache.constFind(*folder);
        // A folder missing from the cache and a folder without entries both give an empty list
        // here; m_loading tells them apart while the walk runs.
        children = it == cache.constEnd() ? QList<LensNode>{} : *it;
        m_loading = it == cache.constEnd() && beingWalked(*folder);
    } else {
        children = overviewChildren(store()->analyzeLocations(), store()->analyzeSizes());
        // The overview counts as loading only until the first location above 0 bytes is measured;
        // the others then join a list that is already on screen.
        m_loading = store()->analyzeScanning() && children.isEmpty();
    }
    m_crumbs.setRows(crumbRows());
    // Most store changes leave this level alone; its rows are built again only when it changed.
    if (children != m_children || (m_children.isEmpty() && m_rows.rowCount() > 0)) {
        m_children = std::move(children);
        buildRows();
        Q_EMIT childrenChanged();
    }
    Q_EMIT changed();
}

// Thousands of rows are formatted on a worker and arrive in one insertion; the marks of the
// hovered and the selected child are laid on afterwards, as they are by then.
void AnalyzePageModel::buildRows()
{
    // Raised even for an empty level, so that rows still being formatted for the level before it
    // are turned away by applyRows.
    const quint64 generation = ++m_rowsGeneration;
    if (m_children.isEmpty() || !store()) {
        applyRows(generation, ChildRows{});
        return;
    }
    m_rowsPending = true;
    const std::shared_ptr<Executor>& executor = store()->executor();
    QPointer<AnalyzePageModel> self(this);
    // Weak: work still queued when the executor goes must not keep it alive.
    executor->runInBackground([weak = std::weak_ptr(executor), self, generation, children = m_children] {
        const auto executor = weak.lock();
        if (!executor)
            return;
        // The rows are built in the capture list, which means here on the worker, before anything
        // is posted; the main thread only receives the finished batch.
        executor->postToMain([self, generation, rows = childRows(children)]() mutable {
            if (self)
                self->applyRows(generation, std::move(rows));
        });
    });
}

void AnalyzePageModel::applyRows(quint64 generation, ChildRows built)
{
    if (generation != m_rowsGeneration)
        return;  // a newer level is on its way
    m_rows.setRows(built.rows);
    // The index has to be in place before the marks are laid on, since markRow finds its row
    // through it.
    m_rowAt = std::move(built.at);
    markRow(m_selected);
    markRow(m_hovered);
    if (std::exchange(m_rowsPending, false))
        Q_EMIT changed();
}

// Brings one row's selected and hovered marks up to date; no other row is touched.
void AnalyzePageModel::markRow(const std::optional<QString>& path)
{
    if (!path)
        return;
    const QList<KeyedListModel::Row>& rows = m_rows.rows();
    // While new rows are being built the list still holds the old level, so a path may be missing
    // here; applyRows marks it once its row exists.
    const qsizetype at = rowOf(*path);
    if (at < 0)
        return;
    KeyedListModel::Row row = rows[at];
    row.values[kSelectedRole] = isSelected(*path);
    row.values[kHoveredRole] = isHovered(*path);
    m_rows.updateRow(at, row);
}

// A path given twice has its first row, as the list keeps it.
qsizetype AnalyzePageModel::rowOf(const QString& path) const
{
    // Finds the first pair with this hash by binary search, then compares the paths themselves, as
    // two paths can share a hash. With pairs (5, 2), (9, 0), (9, 3) and hash 9 it tries row 0,
    // then row 3. Gives -1 when none matches.
    const std::size_t hash = qHash(path);
    const QList<KeyedListModel::Row>& rows = m_rows.rows();
    for (auto it = std::lower_bound(m_rowAt.begin(), m_rowAt.end(), std::pair(hash, qsizetype(0)));
         it != m_rowAt.end() && it->first == hash; ++it)
        if (it->second < rows.size() && rows[it->second].key == path)
            return it->second;
    return -1;
}

// The pointer leads into m_children and holds only until refresh replaces that list, so callers
// read what they need before they call into the store.
const AnalyzePageModel::LensNode* AnalyzePageModel::child(const QString& path) const
{
    const auto it = std::find_if(m_children.begin(), m_children.end(), [&](const LensNode& node) { return node.path == path; });
    return it == m_children.end() ? nullptr : &*it;
}

// ---- Header ----

QString AnalyzePageModel::language() const { return store() ? store()->language() : L10n::language(); }

bool AnalyzePageModel::atRoot() const { return !currentFolder(); }

QString AnalyzePageModel::body() const
{
    // Rows still on the worker count as loading although the children are known; the list would
    // otherwise show the old level's rows.
    if (m_loading || m_rowsPending)
        return QStringLiteral("loading");
    return m_children.isEmpty() ? QStringLiteral("empty") : QStringLiteral("list");
}

QString AnalyzePageModel::subtitle() const
{
    if (m_loading)
        return L10n::tr("Measuring…");
    const QString total = sizeText(totalBytes(m_children));
    const qsizetype count = m_children.size();
    return atRoot() ? L10n::formatPlural(QStringLiteral("%1$lld locations · %2$@"), count, count, total)
                    : L10n::formatPlural(QStringLiteral("%1$lld items · %2$@"), count, count, total);
}

bool AnalyzePageModel::busy() const
{
    if (!store())
        return false;
    const std::optional<QString> folder = currentFolder();
    // Unlike m_loading, this is also true while a folder already in the cache is walked again, so
    // its list can stay visible during a rescan.
    return folder ? beingWalked(*folder) : store()->analyzeScanning();
}

QString AnalyzePageModel::rescanLabel() const { return busy() ? L10n::tr("Scanning…") : L10n::tr("Rescan"); }

QVariant AnalyzePageModel::rescanProgress() const { return busy() ? QVariant(0.5) : QVariant(); }

QString AnalyzePageModel::levelTitle() const
{
    const std::optional<QString> folder = currentFolder();
    return folder ? displayName(*folder, m_rootLabel) : L10n::tr("Overview");
}

QString AnalyzePageModel::countLine() const
{
    const qsizetype count = m_children.size();
    return L10n::formatPlural(QStringLiteral("%1$lld items · %2$@"), count, count, sizeText(totalBytes(m_children)));
}

QList<KeyedListModel::Row> AnalyzePageModel::crumbRows() const
{
    const QStringList stack = store() ? store()->lensStack() : QStringList{};
    QList<KeyedListModel::Row> rows{{QStringLiteral("0"), {0, L10n::tr("Overview"), true, stack.isEmpty()}}};
    for (qsizetype i = 0; i < stack.size(); ++i) {
        // Depth 0 is the overview, so entry i of the stack has depth i + 1, the number jump()
        // takes back. With two folders open the keys are 0, 1 and 2, and depth 2 is current.
        const int depth = int(i + 1);
        rows.append({QString::number(depth), {depth, displayName(stack[i], m_rootLabel), false, depth == stack.size()}});
    }
    return rows;
}

AnalyzePageModel::ChildRows AnalyzePageModel::childRows(const QList<LensNode>& children)
{
    ChildRows built;
    // Sized before the threads start, so that each can write to its own places and no growth moves
    // the storage under the others.
    built.rows.resize(children.size());
    built.at.resize(std::size_t(children.size()));
    const qint64 largest = children.isEmpty() ? 1 : children.first().bytes;
    // A hundred thousand rows take a while to format: each thread fills its own rows in place.
    KeyedListModel::Row* rows = built.rows.data();
    std::pair<std::size_t, qsizetype>* places = built.at.data();
    ParallelFor::run(std::size_t(children.size()), ParallelFor::threads(), [&](std::size_t at) {
        const auto i = qsizetype(at);
        const LensNode& node = children[i];
        rows[at] = {node.path,
                    {node.path, node.name, node.isDirectory, sizeText(node.bytes), fraction(node.bytes, largest), false, false,
                     i + 1 < children.size()}};
        places[at] = {qHash(node.path), i};
    });
    // rowOf needs this order for its binary search. Pairs compare by hash, then by place, which
    // puts the first of two equal paths ahead of the second.
    ParallelFor::sort(built.at.begin(), built.at.end(), ParallelFor::threads(), std::less<>());
    return built;
}

// ---- Actions ----

void AnalyzePageModel::setViewState(std::optional<QString> selected, std::optional<QString> hovered)
{
    if (selected == m_selected && hovered == m_hovered)
        return;
    // The members take their new values first and the old paths are set aside, because markRow
    // reads the members: marking a path that was just left then clears it.
    const std::optional<QString> before[] = {std::exchange(m_selected, std::move(selected)),
                                             std::exchange(m_hovered, std::move(hovered))};
    for (const auto& path : before)
        markRow(path);
    markRow(m_selected);
    markRow(m_hovered);
    Q_EMIT viewStateChanged();
}

void AnalyzePageModel::shown()
{
    if (store())
        store()->analyzeIfNeeded();
}

void AnalyzePageModel::select(const QString& path)
{
    const LensNode* node = child(path);
    if (!node || !store())
        return;
    if (node->isDirectory) {
        store()->lensEnter(path);
        setViewState(std::nullopt, std::nullopt);
        return;
    }
    // A second click on the selected file clears the selection; the hover stays, as the pointer
    // has not moved.
    setViewState(m_selected == path ? std::nullopt : std::optional<QString>(path), m_hovered);
}

void AnalyzePageModel::hoverEnter(const QString& path) { setViewState(m_selected, path); }

void AnalyzePageModel::hoverLeave(const QString& path)
{
    // The next row's enter can come before this row's leave; without the check the late leave
    // would wipe the new hover.
    if (m_hovered == path)
        setViewState(m_selected, std::nullopt);
}

void AnalyzePageModel::goBack()
{
    if (store())
        store()->lensGoBack();
}

void AnalyzePageModel::backToOverview() { jump(0); }

void AnalyzePageModel::jump(int depth)
{
    if (store())
        store()->lensJump(depth);
}

void AnalyzePageModel::rescan()
{
    if (!store())
        return;
    if (atRoot())
        store()->startAnalyzeScan();
    else
        store()->lensRescan();
}

void AnalyzePageModel::reveal(const QString& path) const
{
    if (m_desktop.reveal && child(path))
        m_desktop.reveal(path);
}

void AnalyzePageModel::quickLook(const QString& path) const
{
    const LensNode* node = child(path);
    if (node && !node->isDirectory)
        QuickLookService::preview({QUrl::fromLocalFile(path)});
}

void AnalyzePageModel::copyPath(const QString& path) const
{
    if (!child(path) || !store())
        return;
    if (m_desktop.copyText)
        m_desktop.copyText(path);
    store()->toast(L10n::tr("Path copied"), copiedIcon);
}

void AnalyzePageModel::copySize(const QString& path) const
{
    const LensNode* node = child(path);
    if (!node || !store())
        return;
    // Copies the same text the row shows, not the bare number of bytes.
    if (m_desktop.copyText)
        m_desktop.copyText(sizeText(node->bytes));
    store()->toast(L10n::tr("Size copied"), copiedIcon);
}

// Storage Atlas: the overview's du measurement with its saved snapshot, and the folder level
// with its stack of open folders and the children of every walked folder.

#include "State/AppState.h"

#include "Platform/StandardPath.h"
#include "Services/Persistence.h"
#include "State/AppStateAsync.h"

#include <QDir>
#include <QPointer>

using AppStateAsync::mapOnMain;

namespace {

const QString kSnapshotKey = QStringLiteral("analyze");

}  // namespace

void to_json(nlohmann::json& j, const AppState::AnalyzeSnapshot& snapshot)
{
    nlohmann::json sizes = nlohmann::json::object();
    for (auto it = snapshot.sizes.begin(); it != snapshot.sizes.end(); ++it)
        sizes[it.key().toStdString()] = it.value() ? nlohmann::json(*it.value()) : nlohmann::json(nullptr);
    j = nlohmann::json{{"locations", snapshot.locations}, {"sizes", sizes}};
}

// Both keys are required; a size is a whole number of bytes or null.
void from_json(const nlohmann::json& j, AppState::AnalyzeSnapshot& snapshot)
{
    snapshot.locations = j.at("locations").get<QList<DunlinService::OverviewLocation>>();
    const nlohmann::json& sizes = j.at("sizes");
    if (!sizes.is_object())
        throw Json::DecodeError("sizes is not an object");
    snapshot.sizes.clear();
    for (auto it = sizes.begin(); it != sizes.end(); ++it)
        snapshot.sizes.insert(QString::fromStdString(it.key()), Json::optionalMember<qint64>(sizes, it.key().c_str()));
}

// ---- Overview level ----

Async<void> AppState::analyzeIfNeeded()
{
    // A restored or earlier measurement stands until the user asks for a rescan.
    if (!m_analyzeLocations.isEmpty())
        return AppStateAsync::ready(m_deps.executor);
    if (m_analyzeTask.isRunning() && m_analyzeRunning)
        return *m_analyzeRunning;
    // The saved measurement is read when the page first asks, not at launch.
    if (!m_savedListsRead.contains(kSnapshotKey)) {
        m_savedListsRead.insert(kSnapshotKey);
        restoreAnalyzeSnapshot();
        if (!m_analyzeLocations.isEmpty())
            return AppStateAsync::ready(m_deps.executor);
    }
    return startAnalyzeScan();
}

Async<void> AppState::startAnalyzeScan()
{
    const TaskSlot::Ticket ticket = m_analyzeTask.start();  // stops the running measurement's du runs
    QPointer<AppState> self(this);
    // Only the measurement still in the slot empties it: a stale one ending late must leave the
    // newer one where the next Rescan can stop it.
    const Async<void> ended = mapOnMain(m_deps.executor, runAnalyzeScan(ticket.stop), [self, generation = ticket.generation] {
        if (self && self->m_analyzeTask.finish(generation))
            self->m_analyzeRunning.reset();
    });
    m_analyzeRunning = ended;
    return ended;
}

Async<void> AppState::runAnalyzeScan(std::stop_token stop)
{
    assign(m_analyzeScanning, true, &AppState::analyzeScanningChanged);
    const QUuid id = QUuid::createUuid();
    assign(m_analyzeScanID, id, &AppState::analyzeScanIDChanged);
    const QList<DunlinService::OverviewLocation> locations = m_deps.overviewLocations();
    assign(m_analyzeLocations, locations, &AppState::analyzeLocationsChanged);

    // The previous sizes show until the new ones arrive; locations no longer listed drop theirs.
    AnalyzeSizes sizes;
    for (const auto& location : locations)
        sizes.insert(location.path, m_analyzeSizes.value(location.path));
    assign(m_analyzeSizes, sizes, &AppState::analyzeSizesChanged);

    if (locations.isEmpty()) {
        finishAnalyzeScan(id);
        return AppStateAsync::ready(m_deps.executor);
    }
    QPointer<AppState> self(this);
    auto onResult = [self, id](const QString& path, std::optional<qint64> bytes) {
        if (!self || self->m_analyzeScanID != id)
            return;
        AnalyzeSizes measured = self->m_analyzeSizes;
        measured.insert(path, bytes);
        self->assign(self->m_analyzeSizes, measured, &AppState::analyzeSizesChanged);
    };
    return mapOnMain(m_deps.executor, m_deps.measureLocations(locations, std::move(onResult), std::move(stop)), [self, id] {
        if (self)
            self->finishAnalyzeScan(id);
    });
}

// A newer measurement owns the flag and the cache file.
void AppState::finishAnalyzeScan(const QUuid& id)
{
    if (id != m_analyzeScanID)
        return;
    assign(m_analyzeScanning, false, &AppState::analyzeScanningChanged);
    Persistence::save(AnalyzeSnapshot{m_analyzeLocations, m_analyzeSizes}, kSnapshotKey);
}

void AppState::restoreAnalyzeSnapshot()
{
    const auto snapshot = Persistence::load<AnalyzeSnapshot>(kSnapshotKey, kCacheMaxAge);
    if (!snapshot || snapshot->locations.isEmpty())
        return;
    // Named in the language of now, not of the run that saved it.
    assign(m_analyzeLocations, DunlinService::relocalizeOverview(snapshot->locations), &AppState::analyzeLocationsChanged);
    assign(m_analyzeSizes, snapshot->sizes, &AppState::analyzeSizesChanged);
}

// The sizes are keyed by path and stand as they are.
void AppState::relocalizeAnalyzeLocations()
{
    if (!m_analyzeLocations.isEmpty())
        assign(m_analyzeLocations, DunlinService::relocalizeOverview(m_analyzeLocations), &AppState::analyzeLocationsChanged);
}

// ---- Folder level ----

void AppState::lensEnter(const QString& path)
{
    // One spelling per folder, the one the walk gives its children; a relative text names no folder.
    if (!QDir::isAbsolutePath(path))
        return;
    const QString folder = StandardPath::of(path);
    assign(m_lensStack, m_lensStack + QStringList{folder}, &AppState::lensStackChanged);
    lensLoadIfNeeded(folder);
}

void AppState::lensOpen(const QString& path)
{
    assign(m_lensStack, QStringList{}, &AppState::lensStackChanged);
    lensEnter(path);
}

void AppState::lensGoBack()
{
    if (m_lensStack.isEmpty())
        return;
    assign(m_lensStack, m_lensStack.first(m_lensStack.size() - 1), &AppState::lensStackChanged);
    if (!m_lensStack.isEmpty())
        lensLoadIfNeeded(m_lensStack.last());
}

void AppState::lensJump(int depth)
{
    if (depth < 0 || depth > m_lensStack.size())
        return;
    assign(m_lensStack, m_lensStack.first(depth), &AppState::lensStackChanged);
    if (!m_lensStack.isEmpty())
        lensLoadIfNeeded(m_lensStack.last());
}

// Walks the current folder again; the entries of its subfolders stay until the walk replaces them.
void AppState::lensRescan()
{
    if (m_lensStack.isEmpty())
        return;
    const QString current = m_lensStack.last();
    if (m_lensCache.remove(current))
        Q_EMIT lensCacheChanged();
    lensLoadIfNeeded(current);
}

void AppState::lensLoadIfNeeded(const QString& path)
{
    if (m_lensCache.contains(path) || m_lensLoading.contains(path))
        return;
    for (const QString& walking : m_lensLoading)
        if (StandardPath::isAtOrUnder(path, walking))
            return;  // that walk covers it
    assign(m_lensLoading, m_lensLoading + QSet<QString>{path}, &AppState::lensLoadingChanged);
    QPointer<AppState> self(this);
    m_deps.scanSubtree(path).then([self, path](const DunlinService::Subtree& walked) {
        if (self)
            self->applyLensWalk(path, walked);
    });
}

void AppState::applyLensWalk(const QString& path, const DunlinService::Subtree& walked)
{
    bool changed = false;
    auto store = [&](const QString& folder, const QList<DunlinService::LensNode>& children) {
        auto it = m_lensCache.find(folder);
        if (it == m_lensCache.end())
            m_lensCache.insert(folder, children);
        else if (*it != children)
            *it = children;
        else
            return;
        changed = true;
    };
    for (auto it = walked.begin(); it != walked.end(); ++it)
        store(it.key(), it.value());
    // The walked folder counts as known even when the walk gave nothing for it, so it is not
    // walked again and again.
    if (!walked.contains(path) && !m_lensCache.contains(path))
        store(path, {});
    if (changed)
        Q_EMIT lensCacheChanged();
    assign(m_lensLoading, m_lensLoading - QSet<QString>{path}, &AppState::lensLoadingChanged);

    // A folder entered during the walk that the walk did not cover still needs its own.
    if (!m_lensStack.isEmpty())
        lensLoadIfNeeded(m_lensStack.last());
}

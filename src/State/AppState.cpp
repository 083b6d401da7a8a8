#include "State/AppState.h"

#include "Models/Json.h"
#include "Platform/Defaults.h"
#include "Services/AI/AIService.h"
#include "Services/AppLog.h"
#include "Services/Cleanup/ExclusionStore.h"
#include "Services/KeychainStore.h"
#include "Services/Persistence.h"
#include "Services/SchemaMigrations.h"
#include "State/AIChatState.h"
#include "State/AIToolContext.h"

#include <QFile>
#include <QPointer>
#include <cerrno>
#include <sys/stat.h>
#include <limits>

namespace {

constexpr double kNoMaxAge = std::numeric_limits<double>::infinity();

// The figures shown until a cached summary or a refresh replaces them. Nothing is cleanable
// before a scan, so that figure starts at 0 rather than an invented amount.
StorageSummary placeholderStorage()
{
    StorageSummary s;
    s.totalBytes = 512'000'000'000;
    s.usedBytes = 361'800'000'000;
    s.cleanableBytes = 0;
    s.systemBytes = 14'600'000'000;
    s.appsBytes = 76'300'000'000;
    s.mediaBytes = 128'400'000'000;
    s.documentsBytes = 51'900'000'000;
    return s;
}

}  // namespace

void to_json(nlohmann::json& j, const AppState::ScanSnapshot& snapshot)
{
    j = snapshot.results;
    for (qsizetype c = 0; c < snapshot.results.size(); ++c) {
        const QList<JunkItem>& items = snapshot.results[c].items;
        for (qsizetype i = 0; i < items.size(); ++i)
            if (snapshot.cleaned.contains(items[i].path.path()))
                j[std::size_t(c)]["items"][std::size_t(i)]["cleaned"] = true;
    }
}

// An item without the mark was not cleaned; a mark that is not a boolean spoils the file.
void from_json(const nlohmann::json& j, AppState::ScanSnapshot& snapshot)
{
    snapshot.results = j.get<QList<JunkCategory>>();
    snapshot.cleaned.clear();
    for (qsizetype c = 0; c < snapshot.results.size(); ++c) {
        const QList<JunkItem>& items = snapshot.results[c].items;
        for (qsizetype i = 0; i < items.size(); ++i)
            if (Json::optionalMember<bool>(j.at(std::size_t(c)).at("items").at(std::size_t(i)), "cleaned").value_or(false))
                snapshot.cleaned.insert(items[i].path.path());
    }
}

AppState::AppState(AppStateDependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(dependencies))
    , m_storage(placeholderStorage())
    , m_excludedPaths(ExclusionStore::paths(*Defaults::standard()))
    , m_scanSave(m_deps.executor, [](const ScanSnapshot& snapshot) { Persistence::save(snapshot, QStringLiteral("scanResults")); })
{
    connect(this, &AppState::devProjectsChanged, this, &AppState::updateDevSelectedBytes);
    connect(this, &AppState::devSelectedChanged, this, &AppState::updateDevSelectedBytes);
    followReviewInputs();
    SchemaMigrations::run(*Defaults::standard());
    // The window's lookups never wait for the keyring: its first read is start-up work on a worker.
    m_aiService = new AIService(AIPreferences::load(),
                                {.apiKey = &KeychainStore::loadedKey, .executor = m_deps.executor, .loadKeys = &KeychainStore::preload},
                                this);
    m_aiChat = new AIChatState(m_aiService, this);
    readPreferences();
    restoreFromCache();
    applyLanguage(m_prefs.language);
    AIToolContext::shared().appState = this;
}

AppState::~AppState() = default;

void AppState::restoreFromCache()
{
    if (const auto storage = Persistence::load<StorageSummary>(QStringLiteral("storage"), kCacheMaxAge)) {
        setStorage(*storage);
        assign(m_lastStorageRefresh, Persistence::lastSaved(QStringLiteral("storage")), &AppState::lastStorageRefreshChanged);
    }
    restoreScanResults();
    if (const auto date = Persistence::load<QDateTime>(QStringLiteral("lastScanDate"), kNoMaxAge))
        assign(m_lastScanDate, std::optional(*date), &AppState::lastScanDateChanged);

    // The pages' saved lists and the Storage Atlas snapshot wait until their page asks (the
    // loaders); the overview shows the history at once.
    auto activity = Persistence::load<QList<ActivityEvent>>(QStringLiteral("activity"), kNoMaxAge);
    assign(m_activity, std::optional(activity.value_or(QList<ActivityEvent>{})), &AppState::activityChanged);
}

// A big saved review takes seconds to read and sort: like a fresh scan's results, it is made on a
// worker while the page shows it loading, and a scan started meanwhile wins. The items cleaned
// before the relaunch stay cleaned: they are in the Trash, not to be offered or counted again.
void AppState::restoreScanResults()
{
    const TaskSlot::Ticket ticket = m_scanTask.start();
    assign(m_restoringScan, true, &AppState::restoringScanChanged);
    const std::shared_ptr<Executor>& executor = m_deps.executor;
    QPointer<AppState> self(this);
    // Weak: work still queued when the executor goes must not keep it alive.
    executor->runInBackground([weak = std::weak_ptr(executor), self, ticket, filter = reviewFilter()] {
        const auto executor = weak.lock();
        if (!executor || ticket.stop.stop_requested())
            return;
        auto snapshot = Persistence::load<ScanSnapshot>(QStringLiteral("scanResults"), kCacheMaxAge);
        if (snapshot && snapshot->results.isEmpty())
            snapshot.reset();
        auto start = snapshot ? std::optional(makeReviewStart(snapshot->results, snapshot->cleaned, filter)) : std::nullopt;
        executor->postToMain([self, ticket, snapshot = std::move(snapshot), start = std::move(start)]() mutable {
            if (self && self->m_scanTask.finish(ticket.generation))
                self->applyRestoredScan(std::move(snapshot), std::move(start));
        });
    });
}

// Trusted as saved here; what is gone from disk is looked up on a worker afterwards.
void AppState::applyRestoredScan(std::optional<ScanSnapshot> snapshot, std::optional<ReviewStart> start)
{
    assign(m_restoringScan, false, &AppState::restoringScanChanged);
    if (!snapshot || !start)
        return;
    // The ticks and the focus first: the review's lists are laid once, when the results follow.
    assign(m_cleaned, std::move(snapshot->cleaned), &AppState::cleanedChanged);
    assign(m_hasScanned, true, &AppState::hasScannedChanged);
    assign(m_focusedCategory, std::optional(snapshot->results.first().id), &AppState::focusedCategoryChanged);
    assign(m_selected, start->selection, &AppState::selectedChanged);
    m_reviewStart = std::move(start);
    assign(m_scanResults, std::move(snapshot->results), &AppState::scanResultsChanged);
    m_reviewStart.reset();
    StorageSummary storage = m_storage;
    storage.cleanableBytes = m_review.remainingBytes();
    setStorage(storage);
    setAsideVanishedItems();
}

namespace {

// The paths not cleaned that no longer name anything; one that cannot be looked up for another
// reason stays.
QSet<QString> vanished(const QList<JunkCategory>& results, const QSet<QString>& cleaned)
{
    QSet<QString> gone;
    for (const JunkItem& item : allItems(results)) {
        struct stat info {};
        const QString path = item.path.path();
        if (!cleaned.contains(path) && ::lstat(QFile::encodeName(path).constData(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR))
            gone.insert(path);
    }
    return gone;
}

}  // namespace

// Items of the saved scan no longer at their place (moved to the Trash by a clean the program did
// not live to record, or removed since) are not offered again: they count as cleaned, as the
// clean would have left them. Nothing changes when a new scan replaced the results meanwhile.
void AppState::setAsideVanishedItems()
{
    QPointer<AppState> self(this);
    // Weakly held: work still queued when the program ends must not keep its executor alive.
    std::weak_ptr<Executor> executor = m_deps.executor;
    m_deps.executor->runInBackground([executor, self, checked = m_scanResults, cleaned = m_cleaned] {
        const auto main = executor.lock();
        if (!main)
            return;
        main->postToMain([self, checked, gone = vanished(checked, cleaned)] {
            if (!self || gone.isEmpty() || self->m_scanResults != checked)
                return;
            AppLog::info(QStringLiteral("scan"), QStringLiteral("%1 items of the saved scan are gone from disk and no longer offered").arg(gone.size()));
            self->assign(self->m_cleaned, self->m_cleaned + gone, &AppState::cleanedChanged);
            self->assign(self->m_selected, self->m_selected - gone, &AppState::selectedChanged);
            StorageSummary storage = self->m_storage;
            storage.cleanableBytes = self->m_review.remainingBytes();
            self->setStorage(storage);
        });
    });
}

void AppState::persistScanState()
{
    Persistence::save(m_storage, QStringLiteral("storage"));
    // Off the main thread: the results of a big review take seconds to write. While the saved
    // scan is still being read back, the file is the scan: the empty list held meanwhile is not.
    if (!m_restoringScan)
        m_scanSave.post(ScanSnapshot{m_scanResults, m_cleaned});
    if (m_lastScanDate)
        Persistence::save(*m_lastScanDate, QStringLiteral("lastScanDate"));
}

void AppState::setStorage(const StorageSummary& storage)
{
    m_storage = storage;
    Q_EMIT storageChanged();
}

std::function<void(double)> AppState::startFraction(double AppState::*field, void (AppState::*changed)())
{
    assign(this->*field, 0.0, changed);
    QPointer<AppState> self(this);
    return [self, field, changed](double fraction) {
        if (self)
            self->assign(self.data()->*field, fraction, changed);
    };
}

QDateTime AppState::now() const
{
    return m_deps.clock->now();
}

// The Quick Sweep: the engine's dry run mirrored into the store, its results kept, and the move
// from the overview to the cleanup page.

#include "State/AppState.h"

#include "Models/L10n.h"
#include "Services/AppLog.h"

#include <QPointer>

namespace {

// Long enough to see the finished scan on the overview before the page changes.
constexpr std::chrono::milliseconds kPageSwitchDelay{450};

}  // namespace

void AppState::startScan()
{
    if (m_scanning)
        return;
    const TaskSlot::Ticket ticket = m_scanTask.start();
    endPageSwitchWait();

    assign(m_scanning, true, &AppState::scanningChanged);
    assign(m_restoringScan, false, &AppState::restoringScanChanged);  // the slot's new task stopped it
    assign(m_scanProgress, 0.0, &AppState::scanProgressChanged);
    assign(m_scanStatus, L10n::tr("Starting the cleanup engine"), &AppState::scanStatusChanged);
    assign(m_scanFound, QList<DunlinCleanup::FoundSection>{}, &AppState::scanFoundChanged);
    assign(m_scanError, std::nullopt, &AppState::scanErrorChanged);
    assign(m_hasScanned, false, &AppState::hasScannedChanged);
    assign(m_scanResults, QList<JunkCategory>{}, &AppState::scanResultsChanged);

    assign(m_selected, QSet<QString>{}, &AppState::selectedChanged);
    assign(m_cleaned, QSet<QString>{}, &AppState::cleanedChanged);
    assign(m_query, QString(), &AppState::queryChanged);
    assign(m_onlySelected, false, &AppState::onlySelectedChanged);
    assign(m_focusedCategory, std::nullopt, &AppState::focusedCategoryChanged);

    const bool startedOnOverview = m_page == Page::dashboard;
    QPointer<AppState> self(this);
    auto onProgress = [self](const DunlinCleanup::Progress& progress) {
        if (self)
            self->applyScanProgress(progress);
    };
    m_deps.scanJunk(std::move(onProgress), ticket.stop)
        .then([self, stop = ticket.stop, startedOnOverview](const DunlinCleanup::ScanResult& result) {
            // A cancel that met the run while it was ending wins over whatever it returned.
            if (!self || stop.stop_requested())
                return;
            const auto* error = std::get_if<DunlinCleanup::ScanError>(&result);
            if (error && error->isCancelled()) {
                // Stopped without our cancel: end as quietly, but never leave the scan showing as running.
                self->assign(self->m_scanning, false, &AppState::scanningChanged);
                return;
            }
            self->finishScan(result, stop, startedOnOverview);
        });
}

void AppState::cancelScan()
{
    m_scanTask.cancel();
    endPageSwitchWait();
    assign(m_scanning, false, &AppState::scanningChanged);
    assign(m_restoringScan, false, &AppState::restoringScanChanged);
}

void AppState::applyScanProgress(const DunlinCleanup::Progress& progress)
{
    assign(m_scanProgress, progress.fraction, &AppState::scanProgressChanged);
    assign(m_scanFound, progress.found, &AppState::scanFoundChanged);
    // An empty status keeps the line the page already shows.
    if (!progress.status.isEmpty())
        assign(m_scanStatus, progress.status, &AppState::scanStatusChanged);
}

void AppState::finishScan(const DunlinCleanup::ScanResult& result, const std::stop_token& stop, bool startedOnOverview)
{
    if (const auto* error = std::get_if<DunlinCleanup::ScanError>(&result)) {
        endScanProgress();
        const QString text = error->description();
        assign(m_scanError, std::optional(text), &AppState::scanErrorChanged);
        AppLog::error(QStringLiteral("scan"), QStringLiteral("cleanup scan failed: ") + text);
        return;
    }
    prepareReview(std::get<QList<JunkCategory>>(result), stop, startedOnOverview);
}

void AppState::endScanProgress()
{
    assign(m_scanning, false, &AppState::scanningChanged);
    assign(m_scanStatus, QString(), &AppState::scanStatusChanged);
    assign(m_scanFound, QList<DunlinCleanup::FoundSection>{}, &AppState::scanFoundChanged);
}

// A review of 100,000 items takes far longer to sort and tick than a frame: that is done on a
// worker, and the scan shows as running until the review lands, all in one step.
void AppState::prepareReview(const QList<JunkCategory>& categories, const std::stop_token& stop, bool startedOnOverview)
{
    const std::shared_ptr<Executor>& executor = m_deps.executor;
    QPointer<AppState> self(this);
    // Weak: work still queued when the executor goes must not keep it alive.
    executor->runInBackground([weak = std::weak_ptr(executor), self, stop, categories, cleaned = m_cleaned,
                               filter = reviewFilter(), startedOnOverview] {
        const auto executor = weak.lock();
        if (!executor)
            return;
        executor->postToMain([self, stop, categories, start = makeReviewStart(categories, cleaned, filter), startedOnOverview]() mutable {
            if (self && !stop.stop_requested())
                self->showReview(categories, std::move(start), startedOnOverview);
        });
    });
}

void AppState::showReview(const QList<JunkCategory>& categories, ReviewStart start, bool startedOnOverview)
{
    endScanProgress();
    assign(m_hasScanned, true, &AppState::hasScannedChanged);
    assign(m_lastScanDate, std::optional(now()), &AppState::lastScanDateChanged);
    // The focus and the ticks first: the review's lists are laid once, when the results follow.
    const std::optional<QString> first = categories.isEmpty() ? std::nullopt : std::optional(categories.first().id);
    assign(m_focusedCategory, first, &AppState::focusedCategoryChanged);
    assign(m_selected, start.selection, &AppState::selectedChanged);
    m_reviewStart = std::move(start);
    assign(m_scanResults, categories, &AppState::scanResultsChanged);
    m_reviewStart.reset();
    StorageSummary storage = m_storage;
    storage.cleanableBytes = totalBytes(categories);
    setStorage(storage);
    persistScanState();
    resyncNotifications();

    if (!startedOnOverview)
        return;
    QPointer<AppState> self(this);
    m_pageSwitchTimer = m_deps.timers->schedule(kPageSwitchDelay, [self] {
        if (!self)
            return;
        self->m_pageSwitchTimer = 0;
        self->switchToCleanupIfOnOverview();
    });
}

// A cancel ends the wait of a finished scan early; the page check still runs.
void AppState::endPageSwitchWait()
{
    if (!m_pageSwitchTimer)
        return;
    m_deps.timers->cancel(std::exchange(m_pageSwitchTimer, 0));
    switchToCleanupIfOnOverview();
}

void AppState::switchToCleanupIfOnOverview()
{
    if (m_page == Page::dashboard)
        setPage(Page::cleanup);
}

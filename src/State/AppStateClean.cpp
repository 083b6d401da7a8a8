// The junk clean: items to the Trash, the store brought up to date, and the Undo of its toast.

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

// Given only with the Undo toast; the other toasts here pass no duration.
constexpr double kUndoToastSeconds = 8;

QString byteText(qint64 bytes) { return Formatters::bytes(bytes, 1); }

}  // namespace

// Runs one batch at a time. A call made while a clean is running, or one whose items are all in
// m_cleaned already, gets a resolved Async and never reaches the engine. Otherwise the Async
// resolves after applyCleanOutcome, so a caller that waits on it finds the store up to date.
Async<void> AppState::clean(const QList<JunkItem>& items)
{
    Promise<void> applied(m_deps.executor);
    QList<JunkItem> kept;
    for (const JunkItem& item : items)
        if (!m_cleaned.contains(item.path.path()))
            kept << item;
    // With items A and B and A already cleaned, only B goes on; with both cleaned, kept is empty
    // and the call ends here.
    if (m_cleaning || kept.isEmpty()) {
        applied.resolve();
        return applied.async();
    }
    // Raised before the engine is called, so a second clean stops at the check above until
    // applyCleanOutcome lowers the flag.
    assign(m_cleaning, true, &AppState::cleaningChanged);
    auto onProgress = startFraction(&AppState::m_cleanProgress, &AppState::cleanProgressChanged);
    // The store may be destroyed before the engine answers. The pointer then reads null and the
    // outcome is dropped, but the promise still resolves, so no caller is left waiting.
    QPointer<AppState> self(this);
    m_deps.cleanJunk(std::move(kept), std::move(onProgress)).then([self, applied](const DunlinCleanup::Outcome& outcome) {
        if (self)
            self->applyCleanOutcome(outcome);
        applied.resolve();
    });
    return applied.async();
}

void AppState::applyCleanOutcome(const DunlinCleanup::Outcome& outcome)
{
    assign(m_cleaning, false, &AppState::cleaningChanged);
    QSet<QString> removed;
    for (const JunkItem& item : outcome.removed)
        removed.insert(item.path.path());
    // Only paths that were really removed join m_cleaned and leave the selection. A refused item
    // stays selected and can be tried again.
    assign(m_cleaned, m_cleaned + removed, &AppState::cleanedChanged);
    assign(m_selected, m_selected - removed, &AppState::selectedChanged);
    m_lastRefused = outcome.refused;
    Q_EMIT lastRefusedChanged();
    assign(m_lastFreed, outcome.freed, &AppState::lastFreedChanged);
    addCleanableBytes(-outcome.freed);
    recordCleanupActivity(outcome.removed, outcome.freed);
    // The save comes after the sets and byte figures above have changed, so that it works from the
    // state after this clean.
    persistScanState();
    // Must follow recordCleanupActivity: the weekly figure is summed from m_activity, which that
    // call has just reloaded.
    resyncNotifications();

    // At most one toast is shown. Undo is offered only when something lies in the Trash to bring
    // back, and its callback holds copies of this batch's items, paths and bytes, so a later clean
    // does not change what it restores.
    if (!outcome.trashed.isEmpty()) {
        QPointer<AppState> self(this);
        ToastAction undo{L10n::tr("Undo"), [self, trashed = outcome.trashed, removed, freed = outcome.freed] {
                             if (self)
                                 self->restoreCleanup(trashed, removed, freed);
                         }};
        toast(L10n::formatPlural("%1$lld items moved to Trash · %2$@", outcome.trashed.size(), qint64(outcome.trashed.size()),
                                 byteText(outcome.freed)),
              QStringLiteral("trash"), std::move(undo), kUndoToastSeconds);
    } else if (const auto unwritable = DunlinCleanup::unwritableTrash(outcome.refused)) {
        toast(L10n::format("Nothing removed — the Trash at %1$@ could not be written", *unwritable),
              QStringLiteral("exclamationmark.triangle.fill"));
    } else if (outcome.freed == 0 && !outcome.refused.isEmpty()) {
        // Reached only when no unwritable Trash explains the refusals, so the more exact message
        // above wins.
        toast(L10n::formatPlural("Nothing removed — %1$lld items were kept for safety", outcome.refused.size(),
                                 qint64(outcome.refused.size())),
              QStringLiteral("shield.lefthalf.filled"));
    }
}

void AppState::recordCleanupActivity(const QList<JunkItem>& items, qint64 freed)
{
    // The check also protects first(), which needs a list that is not empty.
    if (!items.isEmpty())
        recordRemoval(L10n::tr("Cleaned junk"), items.first().name, items.size(), freed, TkIcon::sparkles);
}

// One history entry for a batch: the first item's name, how many others, the bytes freed.
void AppState::recordRemoval(const QString& title, const QString& firstName, qsizetype count, qint64 freed, TkIcon icon)
{
    // Three items starting with "Logs" read "Logs + 2 more" and the size; a single item is named
    // alone.
    const QString subtitle = count == 1 ? L10n::format("%1$@ · %2$@", firstName, byteText(freed))
                                        : L10n::format("%1$@ + %2$lld more · %3$@", firstName, qint64(count - 1), byteText(freed));
    ActivityLog::record(title, subtitle, icon, freed);
    reloadActivity();
}

// The answers in back match items by position. Paths leave m_cleaned for the whole batch, while
// the byte figures move only by what really came back.
Async<void> AppState::restoreCleanup(const QList<Safety::TrashedItem>& items, const QSet<QString>& ids, qint64 freedBytes)
{
    QPointer<AppState> self(this);
    return mapOnMain(m_deps.executor, restoreTrashedItems(items), [self, items, ids, freedBytes](const QList<bool>& back) {
        if (!self)
            return;
        // Example: of two items with 300 and 200 bytes only the first comes back. restored is 300,
        // the cleanable figure grows by 300, and since 300 is not the 500 freed, the toast says
        // "Partially restored".
        qint64 restored = 0;
        for (qsizetype i = 0; i < items.size() && i < back.size(); ++i)
            if (back[i])
                restored = saturatingAdd(restored, items[i].bytes);
        // Items that did not come back show again too; cleaning them later is refused as vanished.
        self->assign(self->m_cleaned, self->m_cleaned - ids, &AppState::cleanedChanged);
        self->addCleanableBytes(restored);
        // A later clean may have set a smaller m_lastFreed than this batch restores; the floor
        // keeps it from going below zero.
        self->assign(self->m_lastFreed, std::max<qint64>(self->m_lastFreed - restored, 0), &AppState::lastFreedChanged);
        self->persistScanState();
        const qint64 count = items.size();
        // The amount is negative, the opposite of what a clean records, so the two can cancel out
        // in a sum over the history.
        ActivityLog::record(L10n::tr("Restored files"), L10n::formatPlural("%1$lld items · %2$@", count, count, byteText(restored)),
                            TkIcon::sparkles, -restored);
        self->reloadActivity();
        self->toast(restored == freedBytes ? L10n::tr("Restored") : L10n::tr("Partially restored — some items were already emptied"),
                    QStringLiteral("arrow.uturn.backward.circle.fill"));
    });
}

// Puts the saved history alone in m_activity, without the engine's runs. Clearing m_activityMerged
// makes the next activityIfNeeded load again, although a list is present.
void AppState::reloadActivity()
{
    auto history = Persistence::load<QList<ActivityEvent>>(ActivityLog::cacheKey, Persistence::noMaxAge);
    assign(m_activity, std::optional(history.value_or(QList<ActivityEvent>{})), &AppState::activityChanged);
    m_activityMerged = false;
}

// Held between 0 and the 64-bit limit whatever the figures say.
void AppState::addCleanableBytes(qint64 delta)
{
    StorageSummary storage = m_storage;
    // With 100 bytes cleanable and a delta of -250 the result is 0, not -150.
    storage.cleanableBytes = std::max<qint64>(saturatingAdd(storage.cleanableBytes, delta), 0);
    setStorage(storage);
}

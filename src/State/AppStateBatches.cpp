// The batches of the large-files and developer pages: the moves to the Trash, the lists and the
// history brought up to date, and the Undo of a large-file batch.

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

constexpr double kUndoToastSeconds = 8;

QString byteText(qint64 bytes) { return Formatters::bytes(bytes, 1); }

QSet<QString> idsOf(const QList<LargeFile>& files)
{
    QSet<QString> ids;
    for (const LargeFile& file : files)
        ids.insert(file.id);
    return ids;
}

}  // namespace

// A call during a running batch, or with no files, completes at once and moves nothing. Otherwise
// the returned Async completes after applyLargeFilesOutcome has run, so a waiting caller finds the
// list already updated.
Async<void> AppState::trashLargeFiles(const QList<LargeFile>& files)
{
    if (m_largeFilesTrashing || files.isEmpty())
        return AppStateAsync::ready(m_deps.executor);
    assign(m_largeFilesTrashing, true, &AppState::largeFilesTrashingChanged);
    auto onProgress = startFraction(&AppState::m_largeFilesTrashProgress, &AppState::largeFilesTrashProgressChanged);
    QPointer<AppState> self(this);
    return mapOnMain(m_deps.executor, m_deps.trashLargeFiles(files, std::move(onProgress)),
                     [self](const LargeFilesService::BatchOutcome& outcome) {
                         if (self)
                             self->applyLargeFilesOutcome(outcome);
                     });
}

// Takes the removed files out of the list, records them in the history and tells the user. Refused
// files stay listed, because only the ids in `outcome.removed` are filtered out.
void AppState::applyLargeFilesOutcome(const LargeFilesService::BatchOutcome& outcome)
{
    assign(m_largeFilesTrashing, false, &AppState::largeFilesTrashingChanged);
    if (m_largeFiles) {
        const QSet<QString> removed = idsOf(outcome.removed);
        // Starts from the list as it is now, not as it was when the batch began, so a list
        // replaced in the meantime is filtered rather than overwritten.
        QList<LargeFile> kept = *m_largeFiles;
        kept.removeIf([&](const LargeFile& file) { return removed.contains(file.id); });
        assign(m_largeFiles, std::optional(kept), &AppState::largeFilesChanged);
        Persistence::save(kept, QStringLiteral("largeFiles"));
    }
    // The check is needed: recordLargeFileActivity takes the first file's name and must not get an
    // empty list.
    if (!outcome.removed.isEmpty())
        recordLargeFileActivity(outcome.removed, outcome.freed);

    if (!outcome.trashed.isEmpty()) {
        // The count is passed twice, once to choose the plural form and once to fill the first
        // placeholder. With 3 files moved and 2 refused the text reports 3 moved and 2 kept; with
        // none refused it gives the freed bytes instead.
        const qint64 moved = outcome.removed.size();
        const QString text = outcome.refused.isEmpty()
            ? L10n::formatPlural("%1$lld files moved to Trash · %2$@", moved, moved, byteText(outcome.freed))
            : L10n::formatPlural("%1$lld moved to Trash · %2$lld kept", moved, moved, qint64(outcome.refused.size()));
        // The outcome lives only in the toast's action: Undo is offered while the toast shows.
        QPointer<AppState> self(this);
        // The action holds its own copy of the outcome, so Undo restores this batch even if
        // another one has ended since.
        ToastAction undo{L10n::tr("Undo"), [self, outcome] {
                             if (self)
                                 self->restoreLargeFiles(outcome);
                         }};
        toast(text, QStringLiteral("trash"), std::move(undo), kUndoToastSeconds);
    } else if (!outcome.refused.isEmpty()) {
        // Reached only when nothing went to the Trash. An outcome with neither trashed nor refused
        // files shows no toast.
        const qint64 refused = outcome.refused.size();
        toast(L10n::formatPlural("Couldn't remove %1$lld files", refused, refused), QStringLiteral("exclamationmark.triangle.fill"));
    }
}

void AppState::recordLargeFileActivity(const QList<LargeFile>& files, qint64 freed)
{
    recordRemoval(L10n::tr("Removed large files"), files.first().name, files.size(), freed, TkIcon::trash);
}

// Puts the trashed items back first, then brings the list and history up to date from the per-item
// answers.
Async<void> AppState::restoreLargeFiles(const LargeFilesService::BatchOutcome& outcome)
{
    QPointer<AppState> self(this);
    return mapOnMain(m_deps.executor, restoreTrashedItems(outcome.trashed), [self, outcome](const QList<bool>& back) {
        if (self)
            self->applyLargeFilesRestore(outcome, back);
    });
}

// `back[i]` tells whether the file of `outcome.trashed[i]`, which is `outcome.removed[i]`, came back.
void AppState::applyLargeFilesRestore(const LargeFilesService::BatchOutcome& outcome, const QList<bool>& back)
{
    QList<LargeFile> restored;
    // The second bound covers an answer list shorter than the batch: a file without an answer
    // counts as not restored.
    for (qsizetype i = 0; i < outcome.removed.size() && i < back.size(); ++i)
        if (back[i])
            restored << outcome.removed[i];
    qint64 restoredBytes = 0;
    // A negative size counts as 0, and the sum saturates instead of overflowing. Sizes of 100, -1
    // and 50 give 150.
    for (const LargeFile& file : restored)
        restoredBytes = saturatingAdd(restoredBytes, std::max<qint64>(file.sizeBytes, 0));

    // A list that is not loaded stays so: the next load finds the restored files with the rest,
    // while a list of only these would pass for the whole one.
    if (m_largeFiles && !restored.isEmpty()) {
        QList<LargeFile> list = *m_largeFiles + restored;
        // Largest first. The sort is stable, so among files of equal size those already listed
        // stay ahead of the restored ones.
        std::stable_sort(list.begin(), list.end(), [](const LargeFile& a, const LargeFile& b) { return a.sizeBytes > b.sizeBytes; });
        assign(m_largeFiles, std::optional(list), &AppState::largeFilesChanged);
        Persistence::save(list, QStringLiteral("largeFiles"));
    }

    const qint64 count = restored.size();
    // The bytes are recorded negated, the opposite sign to the freed bytes of the removal: 300
    // restored bytes go in as -300.
    ActivityLog::record(L10n::tr("Restored files"), L10n::formatPlural("%1$lld items · %2$@", count, count, byteText(restoredBytes)),
                        TkIcon::sparkles, -restoredBytes);
    reloadActivity();
    // The plain text needs every removed file back: 2 of 3 gives the partial one.
    toast(count == outcome.removed.size() ? L10n::tr("Restored") : L10n::tr("Partially restored — some items were already emptied"),
          QStringLiteral("arrow.uturn.backward.circle.fill"));
}

// The work holds copies of the items and of the restore function, so it does not reach into this
// AppState while it runs. The stop token is ignored, so every item gets its attempt.
Async<QList<bool>> AppState::restoreTrashedItems(const QList<Safety::TrashedItem>& items)
{
    return runAsync(m_deps.executor, {}, [items, restore = m_deps.restoreTrashed](std::stop_token) {
        QList<bool> back;
        // One answer per item, in the order of `items`; applyLargeFilesRestore matches answers to
        // files by index.
        for (const Safety::TrashedItem& item : items)
            back << restore(item);
        return back;
    });
}

// Cleans the folders whose ids are selected. It gives a default outcome at once when a clean is
// running, nothing is selected or no projects are loaded.
Async<DevProjectsService::CleanOutcome> AppState::cleanSelectedDevCleanables()
{
    const DevProjectsService::CleanOutcome nothing;
    if (m_devCleaning || m_devSelected.isEmpty() || !m_devProjects)
        return AppStateAsync::ready(m_deps.executor, nothing);
    QList<DevCleanable> targets;
    for (const DevProject& project : *m_devProjects)
        for (const DevCleanable& cleanable : project.cleanables)
            if (m_devSelected.contains(cleanable.id))
                targets << cleanable;
    // The selection can hold ids that no listed folder has, so it may be non-empty and still yield
    // no targets.
    if (targets.isEmpty())
        return AppStateAsync::ready(m_deps.executor, nothing);

    assign(m_devCleaning, true, &AppState::devCleaningChanged);
    // The clean's own progress, from 0: not what the last scan reached.
    auto onProgress = startFraction(&AppState::m_devProgress, &AppState::devProgressChanged);
    // The ids are fixed now because the selection may change while the clean runs; only the
    // folders handed to this clean leave the list afterwards.
    QSet<QString> cleaned;
    for (const DevCleanable& target : targets)
        cleaned.insert(target.id);
    QPointer<AppState> self(this);
    return mapOnMain(m_deps.executor, m_deps.cleanDevFolders(targets, std::move(onProgress)),
                     [self, cleaned](const DevProjectsService::CleanOutcome& outcome) {
                         if (self) {
                             self->assign(self->m_devCleaning, false, &AppState::devCleaningChanged);
                             // Skipped folders leave the list too; the next scan finds them again.
                             self->removeDevCleanables(cleaned);
                         }
                         // Passed on even when the AppState is gone, so the caller still learns
                         // the result.
                         return outcome;
                     });
}

// Works on the list as it is now: a project scan that ended during the clean is kept.
void AppState::removeDevCleanables(const QSet<QString>& ids)
{
    if (m_devProjects) {
        QList<DevProject> projects;
        // Each project is a copy, so the held list stays untouched until the finished one is
        // assigned below.
        for (DevProject project : *m_devProjects) {
            project.cleanables.removeIf([&](const DevCleanable& cleanable) { return ids.contains(cleanable.id); });
            // A project with nothing left to clean leaves the list altogether.
            if (project.cleanables.isEmpty())
                continue;
            // The total is summed again from the remaining folders. With sizes 40, 60 and 25,
            // dropping the 60 leaves 65.
            project.totalCleanableBytes = 0;
            for (const DevCleanable& cleanable : project.cleanables)
                project.totalCleanableBytes = saturatingAdd(project.totalCleanableBytes, cleanable.sizeBytes);
            projects << std::move(project);
        }
        assign(m_devProjects, std::optional(projects), &AppState::devProjectsChanged);
        Persistence::save(projects, QStringLiteral("devProjects"));
    }
    // Done even with no projects loaded, so cleaned ids do not linger in the selection.
    assign(m_devSelected, m_devSelected - ids, &AppState::devSelectedChanged);
}

void AppState::setDevSelected(const QSet<QString>& ids)
{
    assign(m_devSelected, ids, &AppState::devSelectedChanged);
}

// Edits a copy and hands it to setDevSelected, so single toggles and whole selections change the
// field by the same path. Adding an id already there, or removing an absent one, leaves the set as
// it was.
void AppState::setDevCleanableSelected(const QString& id, bool selected)
{
    QSet<QString> ids = m_devSelected;
    if (selected)
        ids.insert(id);
    else
        ids.remove(id);
    setDevSelected(ids);
}

// Follows every change of the projects or the selection; an id of no folder adds nothing.
void AppState::updateDevSelectedBytes()
{
    // Summed from scratch on each call, so no earlier total has to be right. With no projects
    // loaded the result is 0, whatever is selected.
    qint64 bytes = 0;
    if (m_devProjects)
        for (const DevProject& project : *m_devProjects)
            for (const DevCleanable& cleanable : project.cleanables)
                if (m_devSelected.contains(cleanable.id))
                    bytes = saturatingAdd(bytes, cleanable.sizeBytes);
    assign(m_devSelectedBytes, bytes, &AppState::devSelectedBytesChanged);
}

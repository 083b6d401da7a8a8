#include "Services/Cleanup/DunlinCleanup.h"

#include "Async/CoalescedProgress.h"
#include "Platform/Defaults.h"
#include "Platform/StandardPath.h"
#include "Platform/Trash.h"
#include "Services/Cleanup/JunkChecks.h"
#include "Services/Cleanup/TextOrder.h"

#include <algorithm>

namespace DunlinCleanup {

namespace {

RefusedItem refusal(const JunkItem& item, Refusal reason, QString trashFolder = {})
{
    return RefusedItem{item.path, item.name, reason, std::move(trashFolder)};
}

// Moves one item, or says why not; the first rule that applies settles it.
std::optional<RefusedItem> settle(const JunkItem& item, const ExclusionStore::Snapshot& exclusions, Outcome& outcome)
{
    const QString path = StandardPath::of(item.path.toLocalFile());
    if (!item.path.isLocalFile() || !JunkChecks::exists(path))
        return refusal(item, Refusal::vanished);
    if (exclusions.contains(item.path))
        return refusal(item, Refusal::excluded);
    Safety::Snapshot rules;  // made afresh: each item is judged at the moment it is moved
    if (JunkChecks::isForbidden(path, rules))
        return refusal(item, Refusal::protected_);
    const auto moved = Trash::tryMoveToTrash(path);
    if (!moved.trashed && !moved.unwritableTrash.isEmpty())
        return refusal(item, Refusal::trashUnwritable, moved.unwritableTrash);
    if (!moved.trashed)
        return refusal(item, Refusal::failed);
    outcome.removed << item;
    outcome.trashed << Safety::TrashedItem{path, *moved.trashed, item.sizeBytes};
    outcome.freed = saturatingAdd(outcome.freed, item.sizeBytes);  // the engine's size; nothing is measured again
    return std::nullopt;
}

Outcome cleanAll(const std::shared_ptr<Executor>& executor, QList<JunkItem> items,
                 const std::function<void(double)>& progress)
{
    // Taken now, so a location protected since the scan is honoured.
    const ExclusionStore::Snapshot exclusions(ExclusionStore::paths(*Defaults::standard()));
    const double n = double(std::max<qsizetype>(items.size(), 1));
    std::stable_sort(items.begin(), items.end(), [](const JunkItem& a, const JunkItem& b) {
        return TextOrder::compareCodePoints(a.path.toLocalFile(), b.path.toLocalFile()) < 0;
    });
    Outcome outcome;
    CoalescedProgress steps(executor, progress);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (auto refused = settle(items[i], exclusions, outcome))
            outcome.refused << std::move(*refused);
        steps.report(double(i + 1) / n, i + 1 == items.size());
    }
    return outcome;
}

}  // namespace

std::optional<QString> unwritableTrash(const QList<RefusedItem>& refused)
{
    for (const RefusedItem& item : refused)
        if (item.reason == Refusal::trashUnwritable)
            return item.trashFolder;
    return std::nullopt;
}

Async<Outcome> clean(const std::shared_ptr<Executor>& executor, QList<JunkItem> items,
                     std::function<void(double)> progress)
{
    // No stop token: once started, a clean settles every item it was given.
    return runAsync(executor, {}, [executor, items = std::move(items), progress = std::move(progress)](std::stop_token) {
        return cleanAll(executor, items, progress);
    });
}

}  // namespace DunlinCleanup

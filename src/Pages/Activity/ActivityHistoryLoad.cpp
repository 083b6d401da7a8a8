/*
 * Merges two activity histories into one list, newest first, and runs that merge on an executor,
 * reading the stored history there too.
 */
#include "Pages/Activity/ActivityHistoryLoad.h"

#include "Services/ActivityLog.h"
#include "Services/Persistence.h"

#include <QSet>
#include <algorithm>

namespace ActivityHistoryLoad {

QList<ActivityEvent> merged(const QList<ActivityEvent>& ours, const QList<ActivityEvent>& engine)
{
    QList<ActivityEvent> all;
    QSet<QString> seen;
    // Ours is walked first, so when both sources hold an id, our entry stays and the engine's is
    // skipped. Repeats within one source collapse the same way.
    for (const QList<ActivityEvent>* source : {&ours, &engine})
        for (const ActivityEvent& event : *source)
            if (!seen.contains(event.id)) {
                seen.insert(event.id);
                all.append(event);
            }
    // The sort must be stable to keep the append order for equal dates.
    std::stable_sort(all.begin(), all.end(), [](const ActivityEvent& a, const ActivityEvent& b) { return a.date > b.date; });
    return all;
}

Async<QList<ActivityEvent>> load(const std::shared_ptr<Executor>& executor,
                                 std::function<QList<ActivityEvent>()> engineHistory)
{
    return runAsync(executor, {}, [engineHistory = std::move(engineHistory)](std::stop_token) {
        const auto ours = Persistence::load<QList<ActivityEvent>>(ActivityLog::cacheKey, Persistence::noMaxAge);
        // No stored history, or an empty engineHistory function, counts as an empty list, so the
        // other source still shows.
        return merged(ours.value_or(QList<ActivityEvent>{}), engineHistory ? engineHistory() : QList<ActivityEvent>{});
    });
}

}  // namespace ActivityHistoryLoad

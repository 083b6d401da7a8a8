#pragma once

#include "Async/Async.h"
#include "Models/ActivityEvent.h"

#include <QList>
#include <functional>
#include <memory>

// The page asks for the merged history (ours and the engine's runs) once each time it is shown.
// A store that loads it itself does the work and publishes the list; until the store offers that,
// the page reads and merges the two histories on a worker and shows the result itself.
namespace ActivityHistoryLoad {

// The store's own load when it has one; otherwise `fallback()`, and the caller shows its result.
// Returns whether the store took the request.
template <typename Store, typename Fallback>
bool request(Store& store, Fallback fallback)
{
    if constexpr (requires { store.activityIfNeeded(false); }) {
        store.activityIfNeeded(false);
        return true;
    } else {
        fallback();
        return false;
    }
}

// Our history and the engine's as one list, newest first; an entry whose id came earlier is
// dropped, and entries of the same time keep their order (ours before the engine's).
QList<ActivityEvent> merged(const QList<ActivityEvent>& ours, const QList<ActivityEvent>& engine);

// The stored history and `engineHistory()` read on a worker and merged; the result arrives on
// the main thread.
Async<QList<ActivityEvent>> load(const std::shared_ptr<Executor>& executor,
                                 std::function<QList<ActivityEvent>()> engineHistory);

}  // namespace ActivityHistoryLoad

/*
 * Keeps at most one activity load in flight: a caller gets the held list, joins the running load,
 * or starts one whose history is stored before the returned promise resolves.
 */
#include "State/AppState.h"

#include <QPointer>

Async<QList<ActivityEvent>> AppState::activityIfNeeded(bool force)
{
    const auto held = [this] {
        Promise<QList<ActivityEvent>> now(m_deps.executor);
        now.resolve(m_activity.value_or(QList<ActivityEvent>{}));
        return now.async();
    };
    if (!force && m_activity)
        return held();
    // A forced call joins the running load too.
    if (m_activityLoad)
        return *m_activityLoad;
    if (!m_deps.loadActivity)
        return held();
    Promise<QList<ActivityEvent>> loaded(m_deps.executor);
    m_activityLoad = loaded.async();
    assign(m_activityLoading, true, &AppState::activityLoadingChanged);
    QPointer<AppState> self(this);
    m_deps.loadActivity().then([self, loaded](const QList<ActivityEvent>& history) {
        if (self) {
            self->m_activityLoad.reset();
            self->assign(self->m_activity, std::optional(history), &AppState::activityChanged);
            self->assign(self->m_activityLoading, false, &AppState::activityLoadingChanged);
        }
        // Resolved even when the AppState is gone, so waiting callers still get the history.
        loaded.resolve(history);
    });
    return loaded.async();
}

#include "State/AppState.h"

#include <QPointer>

Async<QList<ActivityEvent>> AppState::activityIfNeeded(bool force)
{
    if (m_activityLoad)
        return *m_activityLoad;
    if ((!force && m_activity) || !m_deps.loadActivity) {
        Promise<QList<ActivityEvent>> held(m_deps.executor);
        held.resolve(m_activity.value_or(QList<ActivityEvent>{}));
        return held.async();
    }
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
        loaded.resolve(history);
    });
    return loaded.async();
}

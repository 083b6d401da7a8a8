// The window's transient message and its dismissal timer.

#include "State/AppState.h"

#include <QPointer>

void AppState::setToast(const std::optional<Toast>& toast)
{
    assign(m_toast, toast, &AppState::toastChanged);
}

void AppState::toast(const QString& text, const QString& icon, std::optional<ToastAction> action, double duration)
{
    const Toast posted{QUuid::createUuid(), text, icon, std::move(action), duration};
    setToast(posted);
    m_toastDismissTask.cancel();

    // Only this toast's own timer may clear it: a newer toast keeps its full time.
    QPointer<AppState> self(this);
    m_toastDismissTask = m_deps.timers->after(duration, [self, id = posted.id] {
        if (self && self->m_toast && self->m_toast->id == id)
            self->setToast(std::nullopt);
    });
}

void AppState::runToastAction()
{
    if (!m_toast || !m_toast->action)
        return;
    const auto handler = m_toast->action->handler;
    if (handler)
        handler();
    m_toastDismissTask.cancel();
    setToast(std::nullopt);
}

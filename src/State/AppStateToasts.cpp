// The window's transient message and its dismissal timer.

#include "State/AppState.h"

#include <QPointer>
#include <cmath>

void AppState::setToast(const std::optional<Toast>& toast)
{
    assign(m_toast, toast, &AppState::toastChanged);
}

void AppState::toast(const QString& text, const QString& icon, std::optional<ToastAction> action, double duration)
{
    const Toast posted{QUuid::createUuid(), text, icon, std::move(action), duration};
    setToast(posted);
    cancelToastDismissal();

    // Only this toast's own timer may clear it: a newer toast keeps its full time.
    QPointer<AppState> self(this);
    const auto after = std::chrono::milliseconds(std::llround(std::max(duration, 0.0) * 1000));
    m_toastDismissTask = m_deps.timers->schedule(after, [self, id = posted.id] {
        if (self && self->m_toast && self->m_toast->id == id)
            self->setToast(std::nullopt);
    });
}

void AppState::runToastAction()
{
    if (!m_toast || !m_toast->action)
        return;
    const Toast pressed = *m_toast;
    if (pressed.action->handler)
        pressed.action->handler();
    // A toast the handler posted itself keeps its own time.
    if (m_toast && m_toast->id == pressed.id) {
        cancelToastDismissal();
        setToast(std::nullopt);
    }
}

void AppState::cancelToastDismissal()
{
    if (m_toastDismissTask)
        m_deps.timers->cancel(std::exchange(m_toastDismissTask, 0));
}

/*
 * Each handle maps to a single-shot QTimer in a hash; firing or cancelling takes the entry out.
 */
#include "Async/QtTimers.h"

#include <QTimer>

QtTimers::~QtTimers()
{
    qDeleteAll(m_timers);
}

Timers::Handle QtTimers::schedule(std::chrono::milliseconds after, std::function<void()> callback)
{
    const Handle handle = ++m_last;
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    timer->setInterval(after);
    QObject::connect(timer, &QTimer::timeout, timer, [this, handle, callback = std::move(callback)] {
        // Out of the hash before the callback, so cancelling this handle there finds nothing;
        // deleteLater, as the timer is still emitting.
        m_timers.take(handle)->deleteLater();
        callback();
    });
    m_timers.insert(handle, timer);
    timer->start();
    return handle;
}

void QtTimers::cancel(Handle handle)
{
    delete m_timers.take(handle);
}

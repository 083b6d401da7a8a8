#pragma once

#include "Async/Timers.h"

#include <QHash>

class QTimer;

// Timers on the event loop of the thread that owns this object (the main thread). Pending timers
// end with it.
class QtTimers final : public Timers {
public:
    QtTimers() = default;
    ~QtTimers() override;
    QtTimers(const QtTimers&) = delete;
    QtTimers& operator=(const QtTimers&) = delete;

    Handle schedule(std::chrono::milliseconds after, std::function<void()> callback) override;
    void cancel(Handle handle) override;

private:
    QHash<Handle, QTimer*> m_timers;
    Handle m_last = 0;
};

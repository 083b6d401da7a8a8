#pragma once

#include "Async/Clock.h"
#include "Async/Timers.h"

#include <QTimeZone>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

// Time that moves only when a test advances it. It also keeps the fake timers (FakeTimers):
// advancing fires each one that falls due, in order of due time (then of scheduling), with
// now() at its due moment.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2025, 3, 4), QTime(9, 5), QTimeZone::utc()));

    QDateTime now() const override;
    void advance(std::chrono::milliseconds by);

private:
    friend class FakeTimers;
    struct Timer {
        qint64 due;  // milliseconds since the start
        std::function<void()> callback;
    };

    Timers::Handle schedule(std::chrono::milliseconds after, std::function<void()> callback);
    void cancel(Timers::Handle handle);
    // Takes the earliest timer due by `until` and moves the time to it.
    std::optional<std::function<void()>> takeDue(qint64 until);

    const QDateTime m_start;
    mutable std::mutex m_mutex;
    qint64 m_elapsed = 0;
    std::map<Timers::Handle, Timer> m_timers;
    Timers::Handle m_last = 0;
};

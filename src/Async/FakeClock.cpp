/*
 * Keeps a time offset and a map of pending timers under one mutex, and fires the timers as
 * advance() moves the offset forward. With timers due at 10 and 30, advance(20) from 0 runs the
 * first with the time at 10, then ends at 20 with the second still pending.
 */
#include "Async/FakeClock.h"

#include <algorithm>

FakeClock::FakeClock(QDateTime start)
    : m_start(std::move(start))
{
}

QDateTime FakeClock::now() const
{
    std::lock_guard lock(m_mutex);
    return m_start.addMSecs(m_elapsed);
}

void FakeClock::advance(std::chrono::milliseconds by)
{
    qint64 until = 0;
    {
        std::lock_guard lock(m_mutex);
        until = m_elapsed + std::max<qint64>(by.count(), 0);  // time never runs back
    }
    // Callbacks run outside the lock: they may read the time or schedule and cancel timers.
    while (const auto callback = takeDue(until))
        (*callback)();
    std::lock_guard lock(m_mutex);
    m_elapsed = until;
}

std::optional<std::function<void()>> FakeClock::takeDue(qint64 until)
{
    std::lock_guard lock(m_mutex);
    auto earliest = m_timers.end();
    // The map runs in order of handles, which grow with each scheduling, so the strict comparison
    // keeps the earlier scheduled of two timers due together.
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
        if (it->second.due <= until && (earliest == m_timers.end() || it->second.due < earliest->second.due))
            earliest = it;
    if (earliest == m_timers.end())
        return std::nullopt;
    m_elapsed = std::max(m_elapsed, earliest->second.due);
    std::function<void()> callback = std::move(earliest->second.callback);
    // Removed before it runs, so a callback that schedules itself again adds a new timer.
    m_timers.erase(earliest);
    return callback;
}

Timers::Handle FakeClock::schedule(std::chrono::milliseconds after, std::function<void()> callback)
{
    std::lock_guard lock(m_mutex);
    const Timers::Handle handle = ++m_last;
    m_timers.emplace(handle, Timer{m_elapsed + std::max<qint64>(after.count(), 0), std::move(callback)});
    return handle;
}

void FakeClock::cancel(Timers::Handle handle)
{
    std::lock_guard lock(m_mutex);
    m_timers.erase(handle);
}

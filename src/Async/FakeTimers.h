/*
 * Passes scheduling and cancelling straight to the clock, which holds the timers, so several
 * instances on one clock share a single queue and its handles.
 */
#pragma once

#include "Async/FakeClock.h"
#include "Async/Timers.h"

#include <memory>

// Timers that fire only when the test advances their FakeClock.
class FakeTimers final : public Timers {
public:
    explicit FakeTimers(std::shared_ptr<FakeClock> clock) : m_clock(std::move(clock)) {}

    Handle schedule(std::chrono::milliseconds after, std::function<void()> callback) override
    {
        return m_clock->schedule(after, std::move(callback));
    }
    void cancel(Handle handle) override { m_clock->cancel(handle); }

private:
    std::shared_ptr<FakeClock> m_clock;
};

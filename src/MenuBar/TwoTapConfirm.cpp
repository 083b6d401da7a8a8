/*
 * Runs a countdown from a start time and two timers: a lapse that disarms after the window, and a
 * tick that reschedules itself while armed. The figures come from the clock, not from counted
 * ticks, so a late tick does not skew them.
 */
#include "MenuBar/TwoTapConfirm.h"

#include <algorithm>
#include <cmath>

TwoTapConfirm::TwoTapConfirm(std::shared_ptr<Clock> clock, std::shared_ptr<Timers> timers, QObject* parent)
    : QObject(parent), m_clock(std::move(clock)), m_timers(std::move(timers))
{
}

// Both timer callbacks capture this, so neither may outlive the object.
TwoTapConfirm::~TwoTapConfirm() { cancelTimers(); }

void TwoTapConfirm::arm()
{
    cancelTimers();
    const bool wasArmed = isArmed();
    m_startedAt = m_clock->now();
    m_lapse = m_timers->schedule(window, [this] {
        // This timer has fired, so its handle is zeroed before disarm() cancels whatever is still
        // pending.
        m_lapse = 0;
        disarm();
    });
    scheduleTick();
    // Arming again while armed emits only ticked(), as the armed state has not changed.
    if (!wasArmed)
        Q_EMIT armedChanged();
    Q_EMIT ticked();
}

void TwoTapConfirm::disarm()
{
    cancelTimers();
    if (!m_startedAt)
        return;
    m_startedAt.reset();
    Q_EMIT armedChanged();
}

double TwoTapConfirm::remaining() const
{
    if (!m_startedAt)
        return 0;
    const double elapsed = double(m_startedAt->msecsTo(m_clock->now())) / 1000.0;
    return std::max(double(window.count()) / 1000.0 - elapsed, 0.0);
}

qint64 TwoTapConfirm::secondsLeft() const { return qint64(std::ceil(remaining())); }

// The cap matters when the clock is set back after arming, which makes remaining() exceed the
// window.
double TwoTapConfirm::progress() const { return std::min(remaining() / (double(window.count()) / 1000.0), 1.0); }

void TwoTapConfirm::scheduleTick()
{
    m_tick = m_timers->schedule(tick, [this] {
        m_tick = 0;
        if (!isArmed())
            return;
        scheduleTick();
        Q_EMIT ticked();
    });
}

void TwoTapConfirm::cancelTimers()
{
    for (Timers::Handle* handle : {&m_lapse, &m_tick}) {
        if (*handle)
            m_timers->cancel(*handle);
        *handle = 0;
    }
}

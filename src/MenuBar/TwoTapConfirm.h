#pragma once

#include "Async/Clock.h"
#include "Async/Timers.h"

#include <QDateTime>
#include <QObject>
#include <chrono>
#include <memory>
#include <optional>

// The panel's timed confirmation: a first tap arms it for four seconds, after which it lapses by
// itself; while armed it ticks at most 30 times a second so the countdown ring can follow.
// Main thread only.
class TwoTapConfirm : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds window{4000};
    static constexpr std::chrono::milliseconds tick{1000 / 30};

    TwoTapConfirm(std::shared_ptr<Clock> clock, std::shared_ptr<Timers> timers, QObject* parent = nullptr);
    ~TwoTapConfirm() override;

    bool isArmed() const { return m_startedAt.has_value(); }
    std::optional<QDateTime> startedAt() const { return m_startedAt; }

    // Arms it afresh with a full window, replacing an earlier one.
    void arm();
    // Ends it at once; the pending lapse and ticks are cancelled.
    void disarm();

    // Seconds still to run, from the clock: 4 at the first tap, never below 0; 0 when unarmed.
    double remaining() const;
    // The remaining seconds rounded up: 4 right after the tap, 1 in the last second, then 0.
    qint64 secondsLeft() const;
    // The fraction still to run, 1 at the tap and 0 at the end.
    double progress() const;

Q_SIGNALS:
    void armedChanged();
    void ticked();

private:
    void scheduleTick();
    void cancelTimers();

    std::shared_ptr<Clock> m_clock;
    std::shared_ptr<Timers> m_timers;
    std::optional<QDateTime> m_startedAt;
    Timers::Handle m_lapse = 0;  // 0: none
    Timers::Handle m_tick = 0;
};

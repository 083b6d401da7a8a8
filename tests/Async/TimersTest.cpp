/*
 * Checks the order, the moment and the cancelling of timers, on a fake clock and on Qt's event
 * loop. The fake timers fire inside clock->advance(), which moves the time to each due moment in
 * turn, so callbacks can record exact times without any waiting.
 */
#include "Async/FakeClock.h"
#include "Async/FakeTimers.h"
#include "Async/QtTimers.h"
#include "Support/QtPrinters.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class FakeTime : public testing::Test {
protected:
    // Must stay the first member: timers and start are initialized from it, in declaration order.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    FakeTimers timers{clock};
    const QDateTime start = clock->now();
    QStringList fired;

    void record(const char* name, std::chrono::milliseconds after)
    {
        timers.schedule(after, [this, name] {
            // Reads the clock when the timer fires; name is kept as a bare pointer, so callers
            // pass string literals.
            fired << QStringLiteral("%1@%2").arg(QLatin1String(name)).arg(start.msecsTo(clock->now()));
        });
    }
};

}  // namespace

TEST_F(FakeTime, FiresInDueOrderAtTheirMoment)
{
    record("a", 300ms);
    record("b", 100ms);
    record("c", 200ms);
    record("d", 100ms);  // same moment as b: scheduling order
    clock->advance(150ms);
    EXPECT_EQ(fired, (QStringList{"b@100", "d@100"}));
    EXPECT_EQ(start.msecsTo(clock->now()), 150);
    clock->advance(1s);
    EXPECT_EQ(fired, (QStringList{"b@100", "d@100", "c@200", "a@300"}));
    EXPECT_EQ(start.msecsTo(clock->now()), 1150);
}

TEST_F(FakeTime, CancelledTimersNeverFire)
{
    record("kept", 100ms);
    const Timers::Handle dropped = timers.schedule(50ms, [this] { fired << QStringLiteral("dropped"); });
    timers.cancel(dropped);
    timers.cancel(dropped);  // twice, and an unknown handle: nothing happens
    timers.cancel(9999);
    clock->advance(1s);
    EXPECT_EQ(fired, QStringList{QStringLiteral("kept@100")});
}

TEST_F(FakeTime, CallbacksMayScheduleAndCancelDuringAnAdvance)
{
    Timers::Handle later = 0;
    // Captures later by reference, as its handle is assigned only after this call; by 100 ms it is
    // set, and the timer due at 120 is cancelled.
    timers.schedule(100ms, [&] {
        record("chained", 50ms);  // due at 150, within this advance
        timers.cancel(later);
    });
    later = timers.schedule(120ms, [this] { fired << QStringLiteral("cancelled"); });
    record("zero", 0ms);
    clock->advance(200ms);
    EXPECT_EQ(fired, (QStringList{"zero@0", "chained@150"}));
}

TEST(QtTimers, FiresOnTheEventLoopUnlessCancelled)
{
    QtTimers timers;
    bool fired = false;
    bool cancelled = false;
    const Timers::Handle handle = timers.schedule(1ms, [&] { cancelled = true; });
    timers.schedule(5ms, [&] { fired = true; });
    timers.cancel(handle);
    // The cancelled timer was due first, at 1 ms, so it had its chance to fire before this one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired; }, 5000));
    EXPECT_FALSE(cancelled);
    timers.cancel(handle);
}

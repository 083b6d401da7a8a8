#include "Async/Async.h"
#include "Async/ManualExecutor.h"
#include "Async/TaskSlot.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(TaskSlot, StartingAgainStopsTheOldTaskAndMakesItStale)
{
    TaskSlot slot;
    EXPECT_FALSE(slot.isRunning());
    const TaskSlot::Ticket first = slot.start();
    EXPECT_TRUE(slot.isCurrent(first.generation));
    const TaskSlot::Ticket second = slot.start();
    EXPECT_TRUE(first.stop.stop_requested());
    EXPECT_FALSE(second.stop.stop_requested());
    EXPECT_FALSE(slot.finish(first.generation));  // stale: the newer task keeps the slot
    EXPECT_TRUE(slot.isRunning());
    EXPECT_TRUE(slot.finish(second.generation));
    EXPECT_FALSE(slot.isRunning());
    EXPECT_FALSE(slot.finish(second.generation));
}

TEST(TaskSlot, CancelStopsAndEmpties)
{
    TaskSlot slot;
    const TaskSlot::Ticket ticket = slot.start();
    slot.cancel();
    EXPECT_TRUE(ticket.stop.stop_requested());
    EXPECT_FALSE(slot.isRunning());
    EXPECT_FALSE(slot.isCurrent(ticket.generation));
    EXPECT_FALSE(slot.finish(ticket.generation));
    slot.cancel();  // nothing running: harmless
}

// The way the store uses it: a result that arrives after a newer start is not applied.
TEST(TaskSlot, LateResultOfAStaleTaskIsNotApplied)
{
    auto executor = std::make_shared<ManualExecutor>();
    TaskSlot slot;
    QStringList applied;
    const auto launch = [&](const QString& name) {
        const TaskSlot::Ticket ticket = slot.start();
        runAsync(executor, ticket.stop, [name](std::stop_token) { return name; })
            .then([&, generation = ticket.generation](const QString& result) {
                if (slot.finish(generation))
                    applied << result;
            });
    };
    launch(QStringLiteral("old"));
    executor->runBackground();  // the old result is waiting for the main thread…
    launch(QStringLiteral("new"));  // …when a new task starts
    executor->runAll();
    EXPECT_EQ(applied, QStringList{QStringLiteral("new")});
    EXPECT_FALSE(slot.isRunning());
}

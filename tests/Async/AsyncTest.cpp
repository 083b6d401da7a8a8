/*
 * Checks when a promise's value becomes readable and where its continuations run. With a
 * ManualExecutor, background work and main-thread continuations run only at the explicit run
 * calls, so their order can be asserted step by step. The blocking wait is tested with real
 * threads, joined before their results are read. The last test follows the same path from work to
 * continuation on a QtExecutor, with real threads and the event loop.
 */
#include "Async/Async.h"
#include "Async/ManualExecutor.h"
#include "Async/QtExecutor.h"
#include "Support/QtPrinters.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

namespace {

class AsyncManual : public testing::Test {
protected:
    // Built anew for each test, so no test finds tasks queued by another.
    std::shared_ptr<ManualExecutor> executor = std::make_shared<ManualExecutor>();
};

}  // namespace

TEST_F(AsyncManual, EveryWaiterGetsTheValueOnTheMainQueue)
{
    Promise<QString> promise(executor);
    const Async<QString> async = promise.async();
    QStringList seen;
    async.then([&](const QString& value) { seen << QStringLiteral("early ") + value; });
    async.then([&](const QString& value) { seen << QStringLiteral("second ") + value; });
    EXPECT_FALSE(async.isReady());

    EXPECT_TRUE(promise.resolve(QStringLiteral("v")));
    EXPECT_TRUE(seen.isEmpty());  // continuations never run inside resolve
    // The value is already there, yet this continuation is queued behind the two earlier ones
    // instead of running at once, which is why runMain() then reports 3.
    async.then([&](const QString& value) { seen << QStringLiteral("late ") + value; });
    EXPECT_EQ(executor->runMain(), 3);
    EXPECT_EQ(seen, (QStringList{"early v", "second v", "late v"}));
    EXPECT_EQ(async.value(), QStringLiteral("v"));
}

TEST_F(AsyncManual, ResolvesOnce)
{
    Promise<int> promise(executor);
    int calls = 0;
    int received = 0;
    promise.async().then([&](int value) {
        ++calls;
        received = value;
    });
    EXPECT_TRUE(promise.resolve(1));
    // The second call is refused and leaves the stored 1 alone, so the continuation isn't queued
    // again.
    EXPECT_FALSE(promise.resolve(2));
    executor->runAll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(received, 1);
    EXPECT_EQ(promise.async().value(), 1);
}

TEST_F(AsyncManual, VoidCarriesCompletion)
{
    Promise<void> promise(executor);
    bool done = false;
    promise.async().then([&] { done = true; });
    EXPECT_TRUE(promise.resolve());
    EXPECT_FALSE(promise.resolve());
    executor->runMain();
    EXPECT_TRUE(done);
    EXPECT_TRUE(promise.async().isReady());
}

TEST_F(AsyncManual, RunAsyncWorksInBackgroundAndAppliesOnMain)
{
    std::stop_source stop;
    std::vector<std::string> order;
    const Async<int> async = runAsync(executor, stop.get_token(), [&](std::stop_token) {
        order.push_back("work");
        return 42;
    });
    async.then([&](int value) { order.push_back("apply " + std::to_string(value)); });
    EXPECT_EQ(executor->pendingBackground(), 1);
    // The continuation isn't queued until the work has finished: 0 tasks run here, then
    // runBackground() runs the work and leaves 1 pending on the main queue.
    EXPECT_EQ(executor->runMain(), 0);
    EXPECT_EQ(executor->runBackground(), 1);
    EXPECT_EQ(executor->pendingMain(), 1);
    executor->runMain();
    EXPECT_EQ(order, (std::vector<std::string>{"work", "apply 42"}));
}

TEST_F(AsyncManual, StopTokenReachesTheWork)
{
    std::stop_source stop;
    bool sawStop = false;
    const Async<void> async = runAsync(executor, stop.get_token(), [&](std::stop_token token) { sawStop = token.stop_requested(); });
    stop.request_stop();
    // The stop came before the work ran, but it doesn't drop the task: the work still runs, sees
    // the request and completes the Async.
    executor->runAll();
    EXPECT_TRUE(sawStop);
    EXPECT_TRUE(async.isReady());
}

TEST_F(AsyncManual, BlockingWaitEndsWithTheValueOrTheStop)
{
    Promise<int> promise(executor);
    std::optional<int> got;
    std::thread waiter([&, async = promise.async()] { got = async.wait(); });
    promise.resolve(5);
    waiter.join();
    EXPECT_EQ(got, 5);

    Promise<int> never(executor);
    std::stop_source stop;
    // Starts with a value so that the final check proves wait() returned an empty optional.
    std::optional<int> stopped = 1;
    std::thread stoppedWaiter([&, async = never.async()] { stopped = async.wait(stop.get_token()); });
    stop.request_stop();
    stoppedWaiter.join();
    EXPECT_FALSE(stopped);
}

TEST(AsyncQt, WorkOnAPoolThreadContinuationOnTheMainThread)
{
    auto executor = std::make_shared<QtExecutor>();
    QThread* workThread = nullptr;
    QThread* continuationThread = nullptr;
    const Async<int> async = runAsync(executor, {}, [&](std::stop_token) {
        workThread = QThread::currentThread();
        return 7;
    });
    EXPECT_EQ(async.wait(), 7);  // a worker's result is visible without the event loop
    bool done = false;
    async.then([&](int) {
        continuationThread = QThread::currentThread();
        done = true;
    });
    EXPECT_FALSE(done);  // queued, even though the value is there
    // Runs the event loop until the continuation has set done, for at most 5 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_NE(workThread, QCoreApplication::instance()->thread());
    EXPECT_EQ(continuationThread, QCoreApplication::instance()->thread());
}

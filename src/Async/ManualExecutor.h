#pragma once

#include "Async/Executor.h"

#include <QtGlobal>
#include <deque>
#include <mutex>

// An executor for tests: both kinds of work wait in queues until the test runs them, on the
// test's own thread.
class ManualExecutor final : public Executor {
public:
    void runInBackground(std::function<void()> work) override;
    void postToMain(std::function<void()> work) override;

    // Each runs its queue, including what the running work queues, until it is empty, and
    // returns how many ran.
    int runBackground();
    int runMain();
    // Runs both queues until neither holds work.
    void runAll();

    qsizetype pendingBackground() const;
    qsizetype pendingMain() const;

private:
    using Queue = std::deque<std::function<void()>>;
    int drain(Queue& queue);

    mutable std::mutex m_mutex;
    Queue m_background;
    Queue m_main;
};

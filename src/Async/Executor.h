#pragma once

#include <functional>

// Where work runs: blocking work on worker threads, results applied on the main thread.
class Executor {
public:
    virtual ~Executor() = default;

    // Runs `work` on a worker thread.
    virtual void runInBackground(std::function<void()> work) = 0;
    // Queues `work` for the main thread; it never runs inline, even when called there.
    virtual void postToMain(std::function<void()> work) = 0;
};

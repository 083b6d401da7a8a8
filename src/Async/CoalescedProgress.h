#pragma once

#include "Async/Executor.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

// A worker's progress for the main thread, at most one update waiting there and at most one a
// frame: thousands of small steps become a few updates carrying the latest fraction, and the
// last step always arrives. One worker reports; the handler runs on the main thread.
class CoalescedProgress {
public:
    CoalescedProgress(std::shared_ptr<Executor> executor, std::function<void(double)> handler);

    void report(double fraction, bool last);

private:
    struct Shared {
        std::function<void(double)> handler;
        std::atomic<double> latest = 0;
        std::atomic<bool> waiting = false;
    };

    static constexpr std::chrono::milliseconds kFrame{16};

    std::shared_ptr<Executor> m_executor;
    std::shared_ptr<Shared> m_shared;
    std::chrono::steady_clock::time_point m_lastPost;
};

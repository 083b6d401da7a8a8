#pragma once

#include <QtGlobal>
#include <chrono>
#include <functional>

// One-shot callbacks after a delay, cancellable by handle; replaceable in tests.
class Timers {
public:
    using Handle = quint64;  // never 0, so 0 can stand for "none"

    virtual ~Timers() = default;

    virtual Handle schedule(std::chrono::milliseconds after, std::function<void()> callback) = 0;
    // Cancelling a fired, cancelled or unknown handle does nothing.
    virtual void cancel(Handle handle) = 0;
};

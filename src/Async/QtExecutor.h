#pragma once

#include "Async/Executor.h"

class QThreadPool;

// The program's executor: a Qt thread pool for work, the application's event loop for results.
class QtExecutor final : public Executor {
public:
    explicit QtExecutor(QThreadPool* pool = nullptr);  // nullptr: the global pool

    void runInBackground(std::function<void()> work) override;
    void postToMain(std::function<void()> work) override;

private:
    QThreadPool* m_pool;
};

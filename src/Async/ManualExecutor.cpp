/*
 * Two queues share one mutex, and both run methods empty theirs through the same loop on the
 * calling thread. Work goes in at the back and comes out at the front, so it runs in the order it
 * was queued.
 */
#include "Async/ManualExecutor.h"

void ManualExecutor::runInBackground(std::function<void()> work)
{
    std::lock_guard lock(m_mutex);
    m_background.push_back(std::move(work));
}

void ManualExecutor::postToMain(std::function<void()> work)
{
    std::lock_guard lock(m_mutex);
    m_main.push_back(std::move(work));
}

int ManualExecutor::drain(Queue& queue)
{
    int ran = 0;
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard lock(m_mutex);
            if (queue.empty())
                return ran;
            work = std::move(queue.front());
            queue.pop_front();
        }
        work();  // outside the lock: work may queue more
        ++ran;
    }
}

int ManualExecutor::runBackground() { return drain(m_background); }
int ManualExecutor::runMain() { return drain(m_main); }

void ManualExecutor::runAll()
{
    // Work from one queue may fill the other, so only a pass in which both ran nothing ends the
    // loop.
    while (runBackground() + runMain() > 0) {
    }
}

qsizetype ManualExecutor::pendingBackground() const
{
    std::lock_guard lock(m_mutex);
    return qsizetype(m_background.size());
}

qsizetype ManualExecutor::pendingMain() const
{
    std::lock_guard lock(m_mutex);
    return qsizetype(m_main.size());
}

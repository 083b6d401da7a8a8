/*
 * Stores each reported fraction, but posts to the main thread only when a frame has passed or the
 * report is the last.
 */
#include "Async/CoalescedProgress.h"

CoalescedProgress::CoalescedProgress(std::shared_ptr<Executor> executor, std::function<void(double)> handler)
    : m_executor(std::move(executor)), m_shared(std::make_shared<Shared>())
{
    m_shared->handler = std::move(handler);
}

void CoalescedProgress::report(double fraction, bool last)
{
    m_shared->latest.store(fraction);
    const auto now = std::chrono::steady_clock::now();
    if (!last && now - m_lastPost < kFrame)
        return;
    // An update still waiting reads the fraction just stored when it runs.
    if (m_shared->waiting.exchange(true))
        return;
    m_lastPost = now;
    m_executor->postToMain([shared = m_shared] {
        // Cleared before the fraction is read, so a report landing in between can post again and
        // is not lost.
        shared->waiting.store(false);
        shared->handler(shared->latest.load());
    });
}

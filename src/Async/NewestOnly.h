#pragma once

#include "Async/Executor.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// Hands values to `work` on a worker, one run at a time in the order given; a value still waiting
// when a newer one comes is dropped for it, so the newest always runs last and nothing piles up.
// An exception from `work` is swallowed: the next value tries again.
template <typename T>
class NewestOnly {
public:
    NewestOnly(std::shared_ptr<Executor> executor, std::function<void(const T&)> work)
        : m_executor(std::move(executor)), m_shared(std::make_shared<Shared>())
    {
        m_shared->work = std::move(work);
    }

    void post(T value)
    {
        {
            std::lock_guard lock(m_shared->mutex);
            m_shared->pending = std::move(value);
            if (std::exchange(m_shared->draining, true))
                return;
        }
        m_executor->runInBackground([shared = m_shared] { drain(*shared); });
    }

private:
    struct Shared {
        std::function<void(const T&)> work;
        std::mutex mutex;
        std::optional<T> pending;
        bool draining = false;
    };

    static void drain(Shared& shared)
    {
        for (;;) {
            T next;
            {
                std::lock_guard lock(shared.mutex);
                if (!shared.pending) {
                    shared.draining = false;
                    return;
                }
                next = *std::exchange(shared.pending, std::nullopt);
            }
            try {
                shared.work(next);
            } catch (const std::exception&) {
            }
        }
    }

    std::shared_ptr<Executor> m_executor;
    std::shared_ptr<Shared> m_shared;
};

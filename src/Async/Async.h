#pragma once

// A value that arrives later. A Promise resolves it once, from any thread; any number of
// continuations then run on the main thread through the executor, and worker threads may block
// on it. Async<void> carries only the fact of completion.

#include "Async/Executor.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace AsyncDetail {

template <typename T>
using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <typename T>
class State : public std::enable_shared_from_this<State<T>> {
public:
    using Continuation = std::function<void(const Value<T>&)>;

    explicit State(std::shared_ptr<Executor> executor) : m_executor(std::move(executor)) {}

    bool resolve(Value<T> value)
    {
        std::vector<Continuation> pending;
        {
            std::lock_guard lock(m_mutex);
            if (m_value)
                return false;
            m_value = std::move(value);
            pending.swap(m_continuations);
        }
        m_resolved.notify_all();
        for (Continuation& continuation : pending)
            post(std::move(continuation));
        return true;
    }

    void then(Continuation continuation)
    {
        {
            std::lock_guard lock(m_mutex);
            if (!m_value) {
                m_continuations.push_back(std::move(continuation));
                return;
            }
        }
        post(std::move(continuation));
    }

    std::optional<Value<T>> value() const
    {
        std::lock_guard lock(m_mutex);
        return m_value;
    }

    std::optional<Value<T>> wait(std::stop_token stop)
    {
        std::unique_lock lock(m_mutex);
        m_resolved.wait(lock, stop, [this] { return m_value.has_value(); });
        return m_value;
    }

private:
    // The value never changes once set, so the continuation reads it without the lock.
    void post(Continuation continuation)
    {
        m_executor->postToMain([state = this->shared_from_this(), continuation = std::move(continuation)] {
            continuation(*state->m_value);
        });
    }

    const std::shared_ptr<Executor> m_executor;
    mutable std::mutex m_mutex;
    std::condition_variable_any m_resolved;
    std::optional<Value<T>> m_value;
    std::vector<Continuation> m_continuations;
};

}  // namespace AsyncDetail

template <typename T>
class Async {
public:
    bool isReady() const { return m_state->value().has_value(); }
    // The value once resolved (for Async<void>, a monostate).
    std::optional<AsyncDetail::Value<T>> value() const { return m_state->value(); }

    // Runs `continuation` on the main thread after the value arrives (queued at once when it
    // already has). It takes the value, or nothing for Async<void>.
    template <typename F>
    void then(F continuation) const
    {
        if constexpr (std::is_void_v<T>)
            m_state->then([continuation = std::move(continuation)](const std::monostate&) { continuation(); });
        else
            m_state->then(std::move(continuation));
    }

    // Blocks a worker thread until the value arrives; nothing when `stop` is requested first.
    std::optional<AsyncDetail::Value<T>> wait(std::stop_token stop = {}) const { return m_state->wait(std::move(stop)); }

private:
    template <typename>
    friend class Promise;
    explicit Async(std::shared_ptr<AsyncDetail::State<T>> state) : m_state(std::move(state)) {}

    std::shared_ptr<AsyncDetail::State<T>> m_state;
};

template <typename T>
class Promise {
public:
    explicit Promise(std::shared_ptr<Executor> executor)
        : m_state(std::make_shared<AsyncDetail::State<T>>(std::move(executor)))
    {
    }

    Async<T> async() const { return Async<T>(m_state); }

    // The first resolve wins; later ones are ignored and return false. resolve() for void.
    template <typename... V>
    bool resolve(V&&... value) const
    {
        return m_state->resolve(AsyncDetail::Value<T>(std::forward<V>(value)...));
    }

private:
    std::shared_ptr<AsyncDetail::State<T>> m_state;
};

// Runs `work(stop)` on a worker thread; its result resolves the returned Async.
template <typename F>
auto runAsync(const std::shared_ptr<Executor>& executor, std::stop_token stop, F work)
{
    using R = std::invoke_result_t<F, std::stop_token>;
    Promise<R> promise(executor);
    executor->runInBackground([promise, stop = std::move(stop), work = std::move(work)] {
        if constexpr (std::is_void_v<R>) {
            work(stop);
            promise.resolve();
        } else {
            promise.resolve(work(stop));
        }
    });
    return promise.async();
}

#pragma once

#include "Async/Async.h"

#include <type_traits>

namespace AppStateAsync {

template <typename R, typename F, typename... A>
void resolveWith(const Promise<R>& promise, const F& apply, const A&... value)
{
    if constexpr (std::is_void_v<R>) {
        apply(value...);
        promise.resolve();
    } else {
        promise.resolve(apply(value...));
    }
}

// What `source` gives once `apply` has run on its value on the main thread: `apply`'s result,
// or, when `apply` returns nothing, the bare completion.
template <typename T, typename F>
auto mapOnMain(const std::shared_ptr<Executor>& executor, const Async<T>& source, F apply)
{
    if constexpr (std::is_void_v<T>) {
        using R = std::invoke_result_t<F>;
        Promise<R> promise(executor);
        source.then([promise, apply = std::move(apply)]() { resolveWith(promise, apply); });
        return promise.async();
    } else {
        using R = std::invoke_result_t<F, const T&>;
        Promise<R> promise(executor);
        source.then([promise, apply = std::move(apply)](const T& value) { resolveWith(promise, apply, value); });
        return promise.async();
    }
}

// A value that is already there.
template <typename T>
Async<T> ready(const std::shared_ptr<Executor>& executor, T value)
{
    Promise<T> promise(executor);
    promise.resolve(std::move(value));
    return promise.async();
}

inline Async<void> ready(const std::shared_ptr<Executor>& executor)
{
    Promise<void> promise(executor);
    promise.resolve();
    return promise.async();
}

}  // namespace AppStateAsync

#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

// Plain CPU work spread over a few threads of its own, for a worker that would otherwise do it
// alone. Its own threads, not the pool's: the caller is often a pool thread already, and waiting
// there on more pool work could wait forever.
namespace ParallelFor {

// Threads for CPU work: every core, within bounds.
inline int threads(unsigned most = 16) { return int(std::clamp(std::thread::hardware_concurrency(), 2u, most)); }

// Runs work(i) for every i below count, in blocks of `block` taken as threads come free.
template <typename F>
void run(std::size_t count, int threads, const F& work, std::size_t block = 256)
{
    std::atomic<std::size_t> next{0};
    const auto loop = [&] {
        for (std::size_t start = next.fetch_add(block); start < count; start = next.fetch_add(block))
            for (std::size_t i = start; i < std::min(count, start + block); ++i)
                work(i);
    };
    std::vector<std::jthread> helpers;
    for (int t = 1; t < threads && std::size_t(t) * block < count; ++t)
        helpers.emplace_back(loop);
    loop();
}

// The bounds of at most `parts` consecutive ranges that cover [0, count): each range's start, then count.
inline std::vector<std::size_t> split(std::size_t count, int parts)
{
    const std::size_t size = count / std::size_t(std::max(parts, 1)) + 1;
    std::vector<std::size_t> bounds;
    for (std::size_t at = 0; at < count; at += size)
        bounds.push_back(at);
    bounds.push_back(count);
    return bounds;
}

// Runs work(begin, end) over `parts` consecutive ranges that cover [0, count), in parallel.
template <typename F>
void ranges(std::size_t count, int parts, const F& work)
{
    const std::vector<std::size_t> bounds = split(count, parts);
    run(bounds.size() - 1, parts, [&](std::size_t i) { work(bounds[i], bounds[i + 1]); }, 1);
}

// Sorts [first, last) like std::sort: ranges sorted in parallel, then merged pairwise.
template <typename It, typename Less>
void sort(It first, It last, int threads, Less less)
{
    const std::vector<std::size_t> bounds = split(std::size_t(last - first), threads);
    run(bounds.size() - 1, threads, [&](std::size_t i) { std::sort(first + bounds[i], first + bounds[i + 1], less); }, 1);
    for (std::size_t width = 1; width + 1 < bounds.size(); width *= 2) {
        const std::size_t merges = (bounds.size() - 1 + 2 * width - 1) / (2 * width);
        run(merges, threads, [&](std::size_t m) {
            const std::size_t lo = m * 2 * width, mid = lo + width, hi = std::min(lo + 2 * width, bounds.size() - 1);
            if (mid < hi)
                std::inplace_merge(first + bounds[lo], first + bounds[mid], first + bounds[hi], less);
        }, 1);
    }
}

}  // namespace ParallelFor

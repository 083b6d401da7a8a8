#include "Async/ParallelFor.h"

#include <gtest/gtest.h>
#include <atomic>
#include <numeric>
#include <random>

namespace {

// Every index is worked exactly once, whatever the count, the threads and the block size.
TEST(ParallelFor, RunVisitsEachIndexOnce)
{
    for (const std::size_t count : {0, 1, 255, 256, 257, 10'000})
        for (const int threads : {1, 2, 7})
            for (const std::size_t block : {1, 256}) {
                std::vector<std::atomic<int>> seen(count);
                ParallelFor::run(count, threads, [&](std::size_t i) { ++seen[i]; }, block);
                for (std::size_t i = 0; i < count; ++i)
                    ASSERT_EQ(seen[i].load(), 1) << count << " " << threads << " " << block << " at " << i;
            }
}

// The ranges cover [0, count) without a gap or an overlap, none of them empty.
TEST(ParallelFor, RangesCoverTheCount)
{
    for (const std::size_t count : {0, 1, 3, 16, 17, 1000})
        for (const int parts : {1, 4, 16}) {
            std::vector<std::atomic<int>> seen(count);
            std::atomic<int> empty{0};
            ParallelFor::ranges(count, parts, [&](std::size_t begin, std::size_t end) {
                if (begin >= end)
                    ++empty;
                for (std::size_t i = begin; i < end; ++i)
                    ++seen[i];
            });
            EXPECT_EQ(empty.load(), 0) << count << " " << parts;
            for (std::size_t i = 0; i < count; ++i)
                ASSERT_EQ(seen[i].load(), 1) << count << " " << parts << " at " << i;
        }
}

// The same order as std::sort, duplicates included, for any split.
TEST(ParallelFor, SortMatchesStdSort)
{
    std::mt19937 random(7);
    for (const std::size_t count : {0, 1, 2, 5, 100, 4099})
        for (const int threads : {1, 2, 3, 8, 16}) {
            std::vector<int> values(count);
            for (int& value : values)
                value = int(random() % 50);
            std::vector<int> expected = values;
            std::sort(expected.begin(), expected.end());
            ParallelFor::sort(values.begin(), values.end(), threads, std::less<>());
            ASSERT_EQ(values, expected) << count << " " << threads;
        }
}

}  // namespace

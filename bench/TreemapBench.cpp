// Times the treemap layout of 10,000 children, as the Storage Atlas canvas computes it on every
// rebuild: brimlet_treemap_bench [Google Benchmark flags]
// The weights are the page's tile weights of a skewed set of sizes (a few large children, a long
// tail of small ones at the minimum weight), in a pane of 760 × 560 points.
#include "Pages/Analyze/Treemap.h"

#include <QList>
#include <QRectF>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>

namespace {

QList<double> weights(int count)
{
    QList<double> sizes;
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < count; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const double unit = double(state >> 11) / double(1ull << 53);
        sizes << std::pow(10.0, 3 + 7 * unit * unit * unit);  // 1 KB … 10 GB, mostly small
    }
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    QList<double> weights;
    for (double size : sizes)
        weights << std::max(std::sqrt(size / sizes.first()), 0.12);
    return weights;
}

void layoutTenThousand(benchmark::State& state)
{
    const QList<double> values = weights(10'000);
    for (auto _ : state) {
        auto laidOut = Treemap::layoutValues(values, QRectF(0, 0, 760, 560));
        benchmark::DoNotOptimize(laidOut);
        if (laidOut.size() != values.size())
            state.SkipWithError("a child got no slot");
    }
    state.SetLabel("10,000 values");
}
BENCHMARK(layoutTenThousand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

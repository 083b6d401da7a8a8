// Times FS::measure without a file limit against `du -s -B1` over the same synthetic tree of
// about 1,000,000 files in 100,000 folders: brimlet_measure_bench [DIR]
// The tree is made in DIR (default: a folder in the temp folder) when it is not there yet.
#include "Services/FS.h"
#include "TreeGenerator.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

constexpr int kRounds = 3;

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

qint64 runDu(const QString& root)
{
    QProcess du;
    du.start(QStringLiteral("du"), {QStringLiteral("-s"), QStringLiteral("-B1"), root});
    du.waitForFinished(-1);
    return du.readAllStandardOutput().split('\t').value(0).toLongLong();
}

}  // namespace

int main(int argc, char** argv)
{
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath() + QStringLiteral("/brimlet-bench-tree");
    const TreeShape shape;
    if (!QFileInfo::exists(root + QStringLiteral("/group-0"))) {
        std::printf("making %d files in %d folders under %s\n", shape.files, shape.folders, qPrintable(root));
        if (!generateTree(root, shape))
            return 1;
    }
    FS::Measurement measured;
    qint64 duBytes = 0;
    double bestMeasure = std::numeric_limits<double>::max();
    double bestDu = std::numeric_limits<double>::max();
    runDu(root);  // warm the caches for both
    for (int round = 0; round < kRounds; ++round) {
        bestDu = std::min(bestDu, secondsOf([&] { duBytes = runDu(root); }));
        bestMeasure = std::min(bestMeasure, secondsOf([&] {
            measured = FS::measure(root, false, std::numeric_limits<qsizetype>::max());
        }));
    }
    std::printf("tree: %s\n", qPrintable(root));
    std::printf("FS::measure: %lld files, %lld bytes, best of %d: %.3f s\n", static_cast<long long>(measured.count),
                static_cast<long long>(measured.size), kRounds, bestMeasure);
    std::printf("du -s -B1:   %lld bytes (folders included), best of %d: %.3f s\n", static_cast<long long>(duBytes),
                kRounds, bestDu);
    std::printf("ratio du / FS::measure: %.2f (%s)\n", bestDu / bestMeasure,
                bestMeasure <= bestDu ? "not slower than du" : "SLOWER than du");
    return bestMeasure <= bestDu ? 0 : 1;
}

// One walk of a folder tree per run, for scripts/bench to time as a whole process:
//   brimlet_walk_bench scan-subtree DIR     DunlinService's drill-down walk
//   brimlet_walk_bench fs-measure DIR       FS::measure without a file limit
//   brimlet_walk_bench floor DIR THREADS    the bare getdents64 + fstatat walk
//   brimlet_walk_bench ncdu-total FILE      the total of an ncdu export (not timed)
// Each prints "total-bytes nodes [more]" on one line and leaves without tearing its data down.
#include "FloorWalk.h"
#include "NcduTotal.h"
#include "Services/DunlinService.h"
#include "Services/FS.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>

namespace {

// Resident and peak resident memory of this process in KiB, from /proc.
long long statusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0)
            return std::atoll(line.c_str() + std::strlen(field));
    }
    return 0;
}

int scanSubtree(const char* root)
{
    const long long before = statusKiB("VmRSS:");
    const QString path = QString::fromLocal8Bit(root);
    // Kept to the end, as the program keeps it: the process leaves without tearing it down.
    static const DunlinService::Subtree tree = DunlinService::walkSubtree(path);
    const long long peak = statusKiB("VmHWM:");
    long long total = 0;
    long long nodes = 0;
    for (const DunlinService::LensNode& node : tree.value(path))
        total += node.bytes;
    for (const auto& children : tree)
        nodes += children.size();
    std::printf("%lld %lld %lld\n", total, nodes, nodes ? (peak - before) * 1024 / nodes : 0);
    return 0;
}

int fsMeasure(const char* root)
{
    const FS::Measurement m = FS::measure(QString::fromLocal8Bit(root), false, std::numeric_limits<qsizetype>::max());
    std::printf("%lld %lld\n", static_cast<long long>(m.size), static_cast<long long>(m.count));
    return 0;
}

int floor(const char* root, const char* threads)
{
    const FloorTotals totals = floorWalk(root, std::atoi(threads));
    std::printf("%lld %lld %lld\n", static_cast<long long>(totals.bytes), static_cast<long long>(totals.nodes),
                static_cast<long long>(totals.duBytes));
    return 0;
}

int ncdu(const char* file)
{
    const auto total = ncduTotal(file);
    if (!total)
        return 1;
    std::printf("%lld\n", static_cast<long long>(*total));
    return 0;
}

int usage(const char* self)
{
    std::fprintf(stderr, "usage: %s scan-subtree DIR | fs-measure DIR | floor DIR THREADS | ncdu-total FILE\n", self);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage(argv[0]);
    const std::string mode = argv[1];
    int status = 2;
    if (mode == "scan-subtree")
        status = scanSubtree(argv[2]);
    else if (mode == "fs-measure")
        status = fsMeasure(argv[2]);
    else if (mode == "floor" && argc > 3)
        status = floor(argv[2], argv[3]);
    else if (mode == "ncdu-total")
        status = ncdu(argv[2]);
    else
        return usage(argv[0]);
    std::fflush(stdout);
    std::_Exit(status);  // like the peers, the process ends without freeing what it built
}

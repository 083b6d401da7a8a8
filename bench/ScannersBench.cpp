// Times the large-file and project scans against find over the same folders:
// brimlet_scanners_bench TREE WORK
// TREE is the shared generated tree (made when missing), which becomes the Documents folder of a
// bench home made in WORK with large files, sparse files and 400 software projects.
#include "BenchHome.h"
#include "Services/DevProjectsService.h"
#include "Services/LargeFilesService.h"
#include "TreeGenerator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <sys/stat.h>

namespace {

constexpr int kRounds = 3;
// Counted in project folders. A marker file lies one level below its project, so find is given
// this plus one; the label "-maxdepth 7" in projects() is fixed text and has to follow a change
// here.
constexpr int kMaxDepth = 6;

// Names pruned in the second find of projects(). The report there states their number, 32, as
// fixed text.
const QStringList kNeverDescend{".git", ".hg", ".svn", ".Trash", "Library", ".nvm", ".pyenv", ".rbenv", "node_modules",
                                "vendor", "target", "build", "dist", ".next", ".nuxt", ".turbo", ".parcel-cache",
                                ".svelte-kit", ".cache", ".vite", "__pycache__", ".venv", "venv", ".mypy_cache",
                                ".pytest_cache", ".ruff_cache", ".tox", ".gradle", "out", ".build", "Pods", "DerivedData"};

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of a few rounds after one that warms the caches.
double best(const std::function<void()>& work)
{
    work();
    double fastest = std::numeric_limits<double>::max();
    for (int round = 0; round < kRounds; ++round)
        fastest = std::min(fastest, secondsOf(work));
    return fastest;
}

// Runs a program to its end, however long that takes, and returns its output as lines. Arguments
// reach it without a shell, so parentheses and patterns need no quoting.
QStringList run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The newline that ends the output leaves an empty last piece, which would otherwise count as
    // a path.
    lines.removeAll(QString());
    return lines;
}

// Blocks really held on disk, not the length: a sparse file of 1 MiB without data can give 0. A
// path that cannot be read also gives 0, and a link is measured itself, not its target.
qint64 allocatedOf(const QString& path)
{
    struct stat info {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 ? qint64(info.st_blocks) * 512 : 0;
}

QStringList existing(const QStringList& folders)
{
    QStringList found;
    std::copy_if(folders.begin(), folders.end(), std::back_inserter(found),
                 [](const QString& folder) { return QFileInfo(folder).isDir(); });
    return found;
}

// "name a" -o "name b" … for find.
QStringList anyName(const QStringList& names)
{
    // The parentheses hold the names together as one test. Without them a following -prune or
    // -print would bind to the last name only, because -o binds more loosely than the implied
    // "and".
    QStringList arguments{"("};
    for (const QString& name : names)
        arguments << (arguments.size() > 1 ? QStringList{"-o", "-name", name} : QStringList{"-name", name});
    return arguments << ")";
}

// Prints one line of comparison; the ratio is our time over the peer's, so 2 s against 4 s gives
// 0.50 and a tie still reads "not slower".
void report(const char* what, double ours, const char* peer, double theirs)
{
    std::printf("%-30s %7.3f s   %-50s %7.3f s   ratio %.2f (%s)\n", what, ours, peer, theirs, ours / theirs,
                ours <= theirs ? "not slower" : "SLOWER");
}

// Times the scan against find and returns whether both name the same files. Speed is only printed
// and does not affect the result.
bool largeFiles()
{
    const QStringList roots = existing(LargeFilesService::scanRoots(true));
    QList<LargeFile> found;
    QStringList listed;
    // best() runs the work four times, and each run overwrites the captured list, so the checks
    // below use the last run.
    const double ours = best([&] { found = LargeFilesService::scanSync(150, true); });
    const double theirs = best([&] { listed = run("find", QStringList(roots) << "-type" << "f" << "-size" << "+499M"); });
    QSet<QString> expected;
    for (const QString& path : listed) {
        // find -size goes by length, so sparse files get into its list. Only those with enough
        // allocated blocks are expected from the scan; the rest are reported as sparse.
        if (allocatedOf(path) >= LargeFilesService::kMinimumBytes)
            expected << path;
    }
    QSet<QString> ids;
    for (const LargeFile& file : found)
        ids << file.id;
    report("LargeFilesService::scanSync", ours, "find ROOTS -type f -size +499M", theirs);
    std::printf("  %lld files found; find lists %lld, of which %lld are sparse; %s\n", (long long)ids.size(),
                (long long)listed.size(), (long long)(listed.size() - expected.size()),
                ids == expected ? "same files" : "DIFFERENT files");
    return ids == expected;
}

// Times the scan against three peers and returns whether it found the right projects. The first
// find also supplies the expected folders, while the output of the pruned find is only timed.
bool projects(const BenchHome& home, const QString& tree)
{
    const QStringList roots{home.projects, tree};
    QStringList markers;
    for (const auto& spec : DevProjectsService::stacks())
        markers << spec.markers;
    markers.removeDuplicates();
    // As one would look for projects by hand, and as the scan walks: to the same depth, kept out
    // of every folder it never enters.
    const QStringList byHand = QStringList(roots) << "-name" << "node_modules" << "-prune" << "-o" << anyName(markers)
                                                  << "-print";
    const QStringList alike = QStringList(roots) << "-maxdepth" << QString::number(kMaxDepth + 1)
                                                 << anyName(kNeverDescend) << "-prune" << "-o" << anyName(markers)
                                                 << "-print";
    QList<DevProject> found;
    QStringList listed;
    const double ours = best([&] { found = DevProjectsService::scanSync(roots, kMaxDepth); });
    const double theirs = best([&] { listed = run("find", byHand); });
    const double theirsAlike = best([&] { run("find", alike); });
    QStringList cleanables;
    QSet<QString> ids;
    for (const DevProject& project : found) {
        ids << project.id;
        for (const DevCleanable& cleanable : project.cleanables)
            cleanables << cleanable.id;
    }
    // du is timed apart and its time added to that of find below, which gives a peer that both
    // names the projects and sizes their regenerable folders.
    const double sizing = best([&] { run("du", QStringList{"-s", "-B1"} << cleanables); });
    QSet<QString> expected;
    // A project with several markers is listed once for each; taking the parent folder into a set
    // leaves one entry per project.
    for (const QString& marker : listed)
        expected << QFileInfo(marker).path();
    report("DevProjectsService::scanSync", ours, "find ROOTS -name node_modules -prune -o (markers)", theirs);
    report("  the same", ours, "find … + du -s of the regenerable folders", theirs + sizing);
    report("  the same", ours, "find -maxdepth 7, pruning all 32 names", theirsAlike);
    // Agreement with find is not enough, as both could miss the same project, so the number the
    // bench home was made with must match too.
    const bool right = ids == expected && ids.size() == home.projectCount;
    std::printf("  %lld projects with %lld regenerable folders; find names %lld project folders; %s\n",
                (long long)ids.size(), (long long)cleanables.size(), (long long)expected.size(),
                right ? "same projects" : "DIFFERENT projects");
    return right;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TREE WORK\n", argv[0]);
        return 2;
    }
    const QString tree = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString work = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    // group-0 is the first folder generateTree makes. An existing tree is reused, because
    // generateTree fails on a group folder that is already there.
    if (!QFileInfo::exists(tree + QStringLiteral("/group-0"))) {
        const TreeShape shape;
        std::printf("making %d files in %d folders under %s\n", shape.files, shape.folders, qPrintable(tree));
        if (!generateTree(tree, shape))
            return 1;
    }
    BenchHome home;
    if (!makeBenchHome(work, tree, home)) {
        std::fprintf(stderr, "could not make the bench home in %s\n", qPrintable(work));
        return 1;
    }
    // scanRoots in largeFiles() is handed no home folder, so the bench home is entered before the
    // scans.
    enterBenchHome(home);
    std::printf("tree: %s (as Documents), home: %s\n", qPrintable(tree), qPrintable(home.home));
    // Both results are taken before they are combined; calling the functions inside the && would
    // skip the projects after a mismatch in the large files.
    const bool largeRight = largeFiles();
    const bool projectsRight = projects(home, tree);
    return largeRight && projectsRight ? 0 : 1;
}

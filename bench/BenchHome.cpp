/*
 * Builds a home tree on disk once and then points the process environment at it. makeBenchHome
 * fills in the paths of the struct, and if no marker file exists yet it writes the user-dirs
 * entry, the large files and the project folders, with the marker last. Every helper reports
 * success as a bool, and the first failure keeps the later steps from running. enterBenchHome
 * reads the home path from that struct, so makeBenchHome has to come first.
 */
#include "BenchHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr off_t kLargeBytes = 600'000'000;
constexpr off_t kSparseBytes = 2'000'000'000;
constexpr int kTeams = 20;
constexpr int kProjectsPerTeam = 20;

// A non-zero `allocate` wins over `truncateTo`: fallocate reserves real blocks, while ftruncate
// only sets the length and leaves a hole. With both at zero the file gets a single byte. Missing
// parent folders are made first, since open does not create them.
bool writeFile(const QString& path, off_t allocate = 0, off_t truncateTo = 0)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const int fd = open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = true;
    if (allocate > 0)
        ok = fallocate(fd, 0, 0, allocate) == 0;
    else if (truncateTo > 0)
        ok = ftruncate(fd, truncateTo) == 0;
    else
        ok = write(fd, "x", 1) == 1;
    close(fd);
    return ok;
}

bool files(const QString& folder, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!writeFile(folder + QStringLiteral("/f%1").arg(i)))
            return false;
    }
    return true;
}

// Both names share one inode, so they must lie on the same file system; that holds here because
// the blob and the home are both under the root.
bool hardLink(const QString& from, const QString& to)
{
    return QDir().mkpath(QFileInfo(to).absolutePath()) &&
           link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Four kinds in turn: node, rust, python and a node + php mix, each with version control.
bool project(const QString& folder, int kind)
{
    // With these 30 files, kinds 0 to 3 come to 74, 51, 66 and 72 files, 263 for a set of four.
    // The 400 projects hold 100 such sets, so 26,300 files.
    bool ok = files(folder + QStringLiteral("/.git/objects"), 20) && files(folder + QStringLiteral("/src"), 10);
    switch (kind) {
    case 0:
        ok = ok && writeFile(folder + QStringLiteral("/package.json"));
        for (const char* sub : {"a", "b", "c", "d"})
            ok = ok && files(folder + QStringLiteral("/node_modules/") + QLatin1String(sub), 10);
        return ok && files(folder + QStringLiteral("/dist"), 3);
    case 1:
        return ok && writeFile(folder + QStringLiteral("/Cargo.toml")) && files(folder + QStringLiteral("/target/debug"), 20);
    case 2:
        return ok && writeFile(folder + QStringLiteral("/pyproject.toml")) &&
               files(folder + QStringLiteral("/.venv/lib"), 30) && files(folder + QStringLiteral("/pkg/__pycache__"), 5);
    default:
        return ok && writeFile(folder + QStringLiteral("/package.json")) &&
               writeFile(folder + QStringLiteral("/composer.json")) && files(folder + QStringLiteral("/vendor"), 20) &&
               files(folder + QStringLiteral("/node_modules"), 20);
    }
}

bool largeFiles(const BenchHome& made, const QString& blob)
{
    // The blob sits outside the home. Its 14 links there look like 8.4 GB but take up 600 MB once.
    bool ok = writeFile(blob, kLargeBytes);
    for (int i = 0; ok && i < 8; ++i)
        ok = hardLink(blob, made.home + QStringLiteral("/Movies/film-%1.mkv").arg(i));
    for (int i = 0; ok && i < 4; ++i)
        ok = hardLink(blob, made.home + QStringLiteral("/Music/set-%1.flac").arg(i));
    for (int i = 0; ok && i < 2; ++i)
        ok = hardLink(blob, made.home + QStringLiteral("/Downloads/image-%1.iso").arg(i));
    for (const QString& sparse : made.sparseFiles)
        ok = ok && writeFile(sparse, 0, kSparseBytes);
    return ok;
}

}  // namespace

bool makeBenchHome(const QString& root, const QString& documents, BenchHome& made)
{
    // Filled in before the marker check, so the caller gets the paths even when nothing is built.
    made.home = root + QStringLiteral("/home");
    made.projects = made.home + QStringLiteral("/Projects");
    made.sparseFiles = {made.home + QStringLiteral("/Pictures/sparse-0.raw"),
                        made.home + QStringLiteral("/Pictures/sparse-1.raw"),
                        made.home + QStringLiteral("/Downloads/sparse.dmg")};
    made.projectCount = kTeams * kProjectsPerTeam;
    const QString done = root + QStringLiteral("/.made");
    if (QFileInfo::exists(done))
        return true;
    QFile dirs(made.home + QStringLiteral("/.config/user-dirs.dirs"));
    if (!QDir().mkpath(made.home + QStringLiteral("/.config")) || !dirs.open(QIODevice::WriteOnly))
        return false;
    dirs.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(documents) + "\"\n");
    dirs.close();
    bool ok = largeFiles(made, root + QStringLiteral("/blob"));
    for (int team = 0; ok && team < kTeams; ++team) {
        for (int i = 0; ok && i < kProjectsPerTeam; ++i)
            ok = project(made.projects + QStringLiteral("/team-%1/proj-%2").arg(team).arg(i), i % 4);
    }
    // The marker is written only after all else succeeded, so a half-built tree never counts as
    // made.
    return ok && writeFile(done);
}

void enterBenchHome(const BenchHome& home)
{
    qputenv("HOME", QFile::encodeName(home.home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.home + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.home + QStringLiteral("/.local/share")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.home + QStringLiteral("/.cache")));
}

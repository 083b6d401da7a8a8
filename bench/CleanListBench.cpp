// Times the clean-list reader on 100,000 entries, once without and once with a user-dirs.dirs
// file, beside its floor: one thread that goes through the same list and lstats each entry once.
// brimlet_cleanlist_bench [Google Benchmark flags]
// Every entry names a file that exists and passes the rules, so each one costs every check the
// reader makes. The files live in a temporary home that HOME and XDG_CONFIG_HOME point at.
#include "Services/Cleanup/DunlinCleanup.h"
#include "Services/Cleanup/ExclusionStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kApps = 100;
constexpr int kFoldersPerApp = 10;
constexpr int kFilesPerFolder = 100;  // 100 × 10 × 100 = 100,000 entries

constexpr std::array kSections{"App caches", "Browsers", "Developer tools", "Application Support"};

// The home folder with its cache tree and the clean list that names every file of it.
class CleanListHome {
public:
    static CleanListHome& shared()
    {
        static CleanListHome home;
        return home;
    }

    const QString& cleanList() const { return m_text; }
    int entries() const { return m_entries; }

    void useUserDirs(bool on) const
    {
        const QString path = m_dir.path() + QStringLiteral("/.config/user-dirs.dirs");
        QFile::remove(path);
        if (!on)
            return;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("# written by xdg-user-dirs-update\n"
                       "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
                       "XDG_TEMPLATES_DIR=\"$HOME/Templates\"\nXDG_PUBLICSHARE_DIR=\"$HOME/Public\"\n"
                       "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n"
                       "XDG_PICTURES_DIR=\"$HOME/Pictures\"\nXDG_VIDEOS_DIR=\"$HOME/Videos\"\n");
    }

private:
    CleanListHome()
    {
        const QByteArray home = QFile::encodeName(m_dir.path());
        setenv("HOME", home.constData(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").constData(), 1);
        QDir().mkpath(m_dir.path() + QStringLiteral("/.config"));
        for (int app = 0; app < kApps; ++app) {
            m_text += QStringLiteral("=== %1 ===\n").arg(QString::fromLatin1(kSections[app % kSections.size()]));
            for (int folder = 0; folder < kFoldersPerApp; ++folder)
                addFolder(QStringLiteral("%1/.cache/app-%2/Cache/part-%3").arg(m_dir.path()).arg(app).arg(folder));
        }
        ::sync();  // so that writing back the new files does not run into the timings
    }

    void addFolder(const QString& folder)
    {
        QDir().mkpath(folder);
        for (int i = 0; i < kFilesPerFolder; ++i) {
            const QString path = folder + QStringLiteral("/blob-%1.bin").arg(i);
            const int fd = open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (fd >= 0)
                close(fd);
            m_text += path + QStringLiteral("  # %1.%2KB, %3 items\n").arg(1 + i).arg(i % 10).arg(1 + i % 7);
            ++m_entries;
        }
    }

    QTemporaryDir m_dir;
    QString m_text;
    int m_entries = 0;
};

void readCleanList(benchmark::State& state)
{
    const bool userDirs = state.range(0) != 0;
    const CleanListHome& home = CleanListHome::shared();
    home.useUserDirs(userDirs);
    const ExclusionStore::Snapshot exclusions(QStringList{QDir::homePath() + QStringLiteral("/.cache/kept")});
    qsizetype offered = 0;
    for (auto _ : state) {
        const QList<JunkCategory> categories = DunlinCleanup::parse(home.cleanList(), exclusions);
        offered = 0;
        for (const JunkCategory& category : categories)
            offered += category.items.size();
        benchmark::DoNotOptimize(offered);
    }
    state.counters["entries"] = home.entries();
    state.counters["offered"] = double(offered);
    state.SetLabel(userDirs ? "with user-dirs.dirs" : "without user-dirs.dirs");
}

// The path of an entry line, "<path>  # <size>, <items>"; none for a section line.
QStringView entryPath(QStringView line)
{
    if (line.startsWith(u"==="))
        return {};
    const qsizetype comment = line.indexOf(u"  # ");
    return comment < 0 ? line : line.first(comment);
}

void lstatEachEntry(benchmark::State& state)
{
    const CleanListHome& home = CleanListHome::shared();
    home.useUserDirs(false);
    qsizetype found = 0;
    for (auto _ : state) {
        found = 0;
        for (const QStringView line : QStringView(home.cleanList()).split(u'\n')) {
            const QStringView path = entryPath(line);
            struct stat info {};
            if (!path.isEmpty() && lstat(path.toLocal8Bit().constData(), &info) == 0)
                ++found;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["entries"] = home.entries();
    state.counters["offered"] = double(found);
    state.SetLabel("floor: read the list, lstat each entry");
}

BENCHMARK(readCleanList)->ArgName("userDirs")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(lstatEachEntry)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

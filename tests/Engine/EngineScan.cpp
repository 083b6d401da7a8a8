/*
 * Turns the two outputs of one dry run into maps of the same shape, so a test can compare them
 * directly. The run fills the streamed map from a line callback and then reads the list file, in
 * that order because the run is what writes the file. Both maps shorten paths the same way, which
 * gives equal items equal keys. Separately, a recursive walk takes a sorted snapshot of the home,
 * for comparing its state before and after a run.
 */
#include "EngineScan.h"

#include "Services/DunlinRuntime.h"

#include <QFile>
#include <QRegularExpression>
#include <dirent.h>
#include <sys/stat.h>

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A path outside the home stays absolute.
QString relativeTo(const TempHome& home, const QString& path)
{
    const QString prefix = home.home() + QLatin1Char('/');
    return path.startsWith(prefix) ? path.mid(prefix.size()) : path;
}

// The grammar the app reads: "=== title ===" lines, and "/path  # <n>B, <n> items" lines.
void readCleanList(const TempHome& home, EngineScan& scan)
{
    // The path group is greedy, so a path may contain the separator itself: "/h/my  # 5B, 9 items
    // # 3072B, 1 items" gives the path "/h/my  # 5B, 9 items", 3072 bytes and 1 file.
    static const QRegularExpression entry(QStringLiteral("^(/.*)  # (\\d+)B, (\\d+) items$"));
    QString section = QStringLiteral("Uncategorized");
    const QString text = QString::fromUtf8(readFile(home.path(QStringLiteral(".config/dunlin/clean-list.txt"))));
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // The size check demands a title between the markers: "=== ===" has 7 characters and
        // passes both the prefix and the suffix test, yet names nothing.
        if (line.startsWith(QStringLiteral("=== ")) && line.endsWith(QStringLiteral(" ===")) && line.size() > 8) {
            section = line.mid(4, line.size() - 8);
            scan.listedTitles << section;
        } else if (const auto match = entry.match(line); match.hasMatch()) {
            scan.listed[relativeTo(home, match.captured(1))] = {section, match.captured(2).toLongLong(),
                                                                 match.captured(3).toLongLong()};
        } else {
            scan.strayLines << line;
        }
    }
}

// Depth first. A folder that cannot be opened adds nothing from inside, but its own line is
// already in from the level above.
void list(const QByteArray& folder, const QByteArray& relative, dev_t device, QStringList& entries)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray path = folder + '/' + name;
        const QByteArray shown = relative.isEmpty() ? name : relative + '/' + name;
        // Skipping here drops the whole subtree. A dry run rewrites its list in the first of these
        // folders, which would make two snapshots differ.
        if (shown == ".config/dunlin" || shown == ".local/share/brimlet")
            continue;
        struct stat info{};
        if (::lstat(path.constData(), &info) != 0)
            continue;
        entries << QStringLiteral("%1 mode %2 size %3 mtime %4.%5")
                       .arg(QString::fromUtf8(shown))
                       .arg(info.st_mode, 0, 8)
                       .arg(info.st_size)
                       .arg(info.st_mtim.tv_sec)
                       .arg(info.st_mtim.tv_nsec);
        // lstat does not follow links, so a link to a folder fails S_ISDIR and cannot cause a
        // loop. A folder on another device gets its line but is not entered.
        if (S_ISDIR(info.st_mode) && info.st_dev == device)
            list(path, shown, device, entries);
    }
    ::closedir(dir);
}

}  // namespace

// GoogleTest finds this by argument-dependent lookup and uses it to show items in failure
// messages.
void PrintTo(const EngineItem& item, std::ostream* os)
{
    *os << item.section.toStdString() << " " << item.bytes << "B " << item.files << " files";
}

EngineScan EngineScan::run(const TempHome& home)
{
    EngineScan scan;
    QString section;
    static const QRegularExpression item(QStringLiteral("^→ (/.+) (\\d+)B, (\\d+) items$"));
    DunlinRuntime::runStreaming({QStringLiteral("clean"), QStringLiteral("--dry-run")}, 120, [&](const QString& line) {
        if (line.startsWith(QStringLiteral("➤ "))) {
            section = line.mid(2);
            scan.headers << section;
        } else if (const auto match = item.match(line); match.hasMatch()) {
            scan.streamed[relativeTo(home, match.captured(1))] = {section, match.captured(2).toLongLong(),
                                                                   match.captured(3).toLongLong()};
        }
    });
    readCleanList(home, scan);
    return scan;
}

QStringList itemPaths(const EngineItems& items)
{
    QStringList result;
    for (const auto& [path, item] : items)
        result << path;
    return result;
}

QStringList homeListing(const TempHome& home)
{
    const QByteArray root = QFile::encodeName(home.home());
    struct stat info{};
    QStringList entries;
    if (::lstat(root.constData(), &info) == 0)
        list(root, {}, info.st_dev, entries);
    // readdir promises no order, so unsorted listings of an unchanged home could differ.
    entries.sort();
    return entries;
}

void seedFiles(const TempHome& home, const QStringList& files, int count)
{
    for (const QString& file : files)
        home.write(file, QByteArray(count, 'x'));
}

/*
 * Adds up the disk space of a folder's files and shortens paths for display. Measuring is one file
 * walk whose callback keeps the running total and ends the walk at the limit. The path functions
 * only compare and cut text against a home folder, which the two-argument displayPath takes from
 * its caller and the others look up on each call.
 */
#include "Services/FS.h"

#include "Models/JunkItem.h"
#include "Platform/FileWalker.h"
#include "Platform/Paths.h"
#include "Platform/StandardPath.h"

#include <QStringList>

namespace {

// The home folder followed by "/", so /home/ann never matches /home/ann2.
QString prefixOf(const QString& home)
{
    return home == QLatin1String("/") ? home : home + QLatin1Char('/');
}

}  // namespace

namespace FS {

Measurement measure(const QString& folder, bool skipPackages, qsizetype maxFiles)
{
    Measurement result;
    const FileWalker::Options options{.skipHidden = true, .skipPackageContents = skipPackages};
    FileWalker::walk(folder, options, [&](const FileWalker::Entry& entry) {
        // Tested before counting, so a limit of 0 gives (0, 0).
        if (result.count >= maxFiles)
            return FileWalker::Step::stop;
        if (S_ISREG(entry.info.st_mode)) {
            result.size = saturatingAdd(result.size, FileWalker::allocatedSize(entry.info));
            ++result.count;
        }
        return FileWalker::Step::proceed;
    });
    return result;
}

QString displayPath(const QString& path) { return displayPath(path, StandardPath::of(Paths::home())); }

QString displayPath(const QString& path, const QString& home)
{
    if (path == home)
        return QStringLiteral("~");
    // Compared in place: no prefix string is made for each path of a long list.
    const qsizetype cut = home == QLatin1String("/") ? 1 : home.size() + 1;
    // With home /home/ann, cut is 10 and path[9] must be "/": /home/ann/a.txt becomes ~/a.txt,
    // while /home/ann2/a.txt has "2" there and stays whole.
    if (path.size() >= cut && path.startsWith(home) && path[cut - 1] == QLatin1Char('/'))
        return QStringLiteral("~/") + path.mid(cut);
    return path;
}

QString relativeFolder(const QString& path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
    // /a.txt has its slash at 0, where left() would give an empty parent.
    const QString parent = slash <= 0 ? QStringLiteral("/") : trimmed.left(slash);
    const QString home = StandardPath::of(Paths::home());
    const QString prefix = prefixOf(home);
    if (parent == home)
        return {};
    if (!parent.startsWith(prefix))
        return parent;
    return parent.mid(prefix.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QStringLiteral(" / "));
}

}  // namespace FS

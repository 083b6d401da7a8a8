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

QString displayPath(const QString& path)
{
    const QString home = StandardPath::of(Paths::home());
    const QString prefix = prefixOf(home);
    if (path == home)
        return QStringLiteral("~");
    if (path.startsWith(prefix))
        return QStringLiteral("~/") + path.mid(prefix.size());
    return path;
}

QString relativeFolder(const QString& path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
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

#include "Services/AI/FileMentions.h"

#include <QFile>
#include <QHashFunctions>
#include <QRegularExpression>
#include <QSet>
#include <sys/stat.h>

namespace {

// The top-level folders of the other platform, plus where Linux keeps homes and mounts. `\s`
// takes every Unicode space, so a path ends at a no-break or ideographic space as well.
const QRegularExpression& regex()
{
    static const QRegularExpression pattern(
        QStringLiteral("(?:/(?:Users|Applications|Library|System|Volumes|opt|private|tmp|var|home|media|mnt))"
                       "/[^\\s`)\\]\"',;]+"),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

QString normalize(QString path)
{
    static const QString trailing = QStringLiteral(",.;:)]`'\">");
    while (!path.isEmpty() && trailing.contains(path.back()))
        path.chop(1);
    return path;
}

// A path the file system cannot take as written (a NUL would cut it short, a lone surrogate
// would turn into another name) must not stand for whatever the shortened name finds.
bool isRepresentable(const QString& path)
{
    return !path.contains(QChar(u'\0')) && QFile::decodeName(QFile::encodeName(path)) == path;
}

}  // namespace

size_t qHash(const FileMention& mention, size_t seed)
{
    return qHashMulti(seed, mention.id, mention.path, mention.name, mention.isDirectory, mention.sizeBytes);
}

namespace FileMentions {

QStringList candidates(const QString& text)
{
    QStringList paths;
    QSet<QString> met;
    for (auto it = regex().globalMatch(text); it.hasNext();) {
        const QString path = normalize(it.next().captured());
        if (path.isEmpty() || met.contains(path))
            continue;
        met.insert(path);
        paths.append(path);
    }
    return paths;
}

QList<FileMention> extract(const QString& text)
{
    QList<FileMention> mentions;
    for (const QString& path : candidates(text)) {
        if (!isRepresentable(path))
            continue;
        const QByteArray native = QFile::encodeName(path);
        struct stat target {};
        if (stat(native.constData(), &target) != 0)  // a link counts when its target exists
            continue;
        // The values are the entry's own, as for any other entry the assistant sizes: a link
        // is a small file, not the folder it points to.
        struct stat entry {};
        const bool known = lstat(native.constData(), &entry) == 0;
        const bool isDirectory = known && S_ISDIR(entry.st_mode);
        FileMention mention;
        mention.id = path;
        mention.path = path;
        mention.name = path.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
        mention.isDirectory = isDirectory;
        mention.sizeBytes = known && !isDirectory ? qint64(entry.st_blocks) * 512 : 0;
        mentions.append(mention);
    }
    return mentions;
}

}  // namespace FileMentions

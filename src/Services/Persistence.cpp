/*
 * Stores raw bytes per cache key, while the header's templates do the encoding and decoding.
 * Reading, writing and removing all get their path from fileFor, and an empty path makes them do
 * nothing.
 */
#include "Services/Persistence.h"

#include "Platform/AtomicFile.h"
#include "Platform/Defaults.h"
#include "Platform/Paths.h"
#include "Services/AppLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Persistence {

QString directory()
{
    const QString folder = Paths::dataFolder();
    QDir().mkpath(folder);
    return folder;
}

QString fileFor(const QString& key)
{
    // Keys are our own plain names; anything that could leave the folder is refused.
    if (key.isEmpty() || key.contains(QLatin1Char('/')) || key.contains(QChar(0)) || key == QLatin1String("..")
        || key == QLatin1String("."))
        return {};
    // Going through directory() means that even a lookup creates the data folder.
    return directory() + QLatin1Char('/') + key + QStringLiteral(".json");
}

bool isFresh(const QDateTime& savedAt, const QDateTime& now, double maxAge)
{
    // Milliseconds keep fractions: a save 1,500 ms ago has age 1.5. An age equal to maxAge is
    // already stale.
    const double age = double(savedAt.msecsTo(now)) / 1000.0;
    return age < maxAge;
}

std::optional<QDateTime> lastSaved(const QString& key)
{
    const QString path = fileFor(key);
    if (path.isEmpty())
        return std::nullopt;
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    const QDateTime modified = info.lastModified();
    if (!modified.isValid())
        return std::nullopt;
    return modified.toUTC();
}

void remove(const QString& key)
{
    const QString path = fileFor(key);
    if (!path.isEmpty())
        QFile::remove(path);
}

namespace detail {

void writeAtomically(const QString& key, const std::string& bytes)
{
    const QString path = fileFor(key);
    if (path.isEmpty())
        return;
    AtomicFile::write(path, bytes);
}

std::optional<QByteArray> read(const QString& key)
{
    const QString path = fileFor(key);
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Called by load when the bytes do not parse or decode. Once the file is deleted, the next load
// finds nothing instead of reporting the same damage again.
void discardDamaged(const QString& key)
{
    AppLog::warn(QStringLiteral("storage"), QStringLiteral("Damaged cache file removed: ") + fileFor(key));
    remove(key);
    Defaults::standard()->set(corruptedFlag, true);
}

}  // namespace detail

}  // namespace Persistence

/*
 * Moves an unreadable file out of the way under a fixed suffix and logs the outcome.
 */
#include "Platform/DamagedFile.h"

#include "Services/AppLog.h"

#include <QFile>

namespace DamagedFile {

bool setAside(const QString& path, const QString& what)
{
    const QString aside = path + QStringLiteral(".damaged");
    // QFile::rename does not overwrite an existing file, so an older damaged copy has to go first.
    QFile::remove(aside);
    const bool setAside = QFile::rename(path, aside);
    AppLog::warn(QStringLiteral("storage"),
                 setAside ? QStringLiteral("Damaged %1 file set aside as %2").arg(what, aside)
                          : QStringLiteral("Damaged %1 file could not be set aside: %2").arg(what, path));
    return setAside;
}

}  // namespace DamagedFile

/*
 * Answers the access question by testing the probe paths for read permission, and merely logs a
 * request for settings.
 */
#include "Services/PermissionsService.h"

#include "Platform/Paths.h"
#include "Services/AppLog.h"

#include <QFile>
#include <algorithm>
#include <unistd.h>

namespace PermissionsService {

QStringList probePaths()
{
    return {Paths::home()};
}

bool hasFullDiskAccess()
{
    const QStringList paths = probePaths();
    // access() judges by the real user ID; R_OK on a folder covers listing it, not entering it.
    return std::any_of(paths.begin(), paths.end(),
                       [](const QString& path) { return access(QFile::encodeName(path).constData(), R_OK) == 0; });
}

void openFullDiskAccessSettings()
{
    AppLog::debug(QStringLiteral("settings"), QStringLiteral("No disk access settings to open on this system"));
}

}  // namespace PermissionsService

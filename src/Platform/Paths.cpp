/*
 * Works out where the program's files belong from environment variables, with fallbacks. The xdg()
 * folders build on home(), and the program's own folders build on those. Paths are computed afresh
 * on each call and only named, not created. resources() prefers its variable, then looks from the
 * folder of the executable.
 */
#include "Platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <pwd.h>
#include <unistd.h>

namespace {

// An empty or relative value counts as unset, as the XDG rules say.
QString absoluteEnv(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty() || !value.startsWith(QLatin1Char('/')))
        return {};
    // Normalized, so that "/a/../b/" gives "/b" and callers can append "/name" to it.
    return QDir::cleanPath(value);
}

QString xdg(const char* name, const char* fallbackUnderHome)
{
    const QString value = absoluteEnv(name);
    // With XDG_CONFIG_HOME unset and a home of /home/u, ".config" gives /home/u/.config.
    return value.isEmpty() ? Paths::home() + QLatin1Char('/') + QLatin1String(fallbackUnderHome) : value;
}

// The folder of the running program, links resolved; also before the application object exists.
QString programFolder()
{
    // applicationDirPath() needs the application object; before that the link in /proc is read
    // instead.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

}  // namespace

namespace Paths {

QString home()
{
    const QString value = absoluteEnv("HOME");
    if (!value.isEmpty())
        return value;
    // The user database stands in for a missing HOME, and "/" for a missing record.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return QDir::cleanPath(QString::fromLocal8Bit(entry->pw_dir));
    return QStringLiteral("/");
}

QString dataHome() { return xdg("XDG_DATA_HOME", ".local/share"); }
QString configHome() { return xdg("XDG_CONFIG_HOME", ".config"); }
QString cacheHome() { return xdg("XDG_CACHE_HOME", ".cache"); }
QString stateHome() { return xdg("XDG_STATE_HOME", ".local/state"); }

QString runtimeDir()
{
    const QString value = absoluteEnv("XDG_RUNTIME_DIR");
    if (!value.isEmpty())
        return value;
    // The user id keeps the folders of different users apart in the shared temporary folder.
    return QDir::tempPath() + QStringLiteral("/brimlet-runtime-") + QString::number(getuid());
}

QString dataFolder() { return dataHome() + QStringLiteral("/brimlet"); }
QString configFolder() { return configHome() + QStringLiteral("/brimlet"); }
QString trashFolder() { return dataHome() + QStringLiteral("/Trash"); }

QStringList applicationFolders()
{
    return {QStringLiteral("/opt"), QStringLiteral("/var/lib/flatpak/app"), QStringLiteral("/var/lib/snapd/snaps"),
            dataHome() + QStringLiteral("/flatpak/app"), home() + QStringLiteral("/Applications")};
}

QString resourcesFor(const QString& folder)
{
    const QString beside = folder + QStringLiteral("/resources");
    // A resources folder beside the program wins over the installed one, which is found relative
    // to the program and returned without testing that it exists.
    if (QFileInfo(beside).isDir())
        return beside;
    return QDir::cleanPath(folder + QLatin1Char('/') + QStringLiteral(BRIMLET_INSTALLED_RESOURCES));
}

QString resources()
{
    // An absolute value is taken as it is, even if no such folder exists.
    const QString value = absoluteEnv("BRIMLET_RESOURCES");
    if (!value.isEmpty())
        return value;
    return resourcesFor(programFolder());
}

}  // namespace Paths

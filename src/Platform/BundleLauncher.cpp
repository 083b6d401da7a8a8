/*
 * Starts a bundle's program in two steps: executableOf() turns the bundle's own declaration into a
 * checked path, and launch() starts a process from it.
 */
#include "Platform/BundleLauncher.h"

#include "Platform/BundleReader.h"

#include <QFileInfo>
#include <QProcess>

namespace BundleLauncher {

namespace {

bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

}  // namespace

std::optional<QString> executableOf(const QString& bundlePath)
{
    const std::optional<BundleReader::Info> info = BundleReader::read(bundlePath);
    if (!info || !info->executable || !isPlainFileName(*info->executable))
        return std::nullopt;
    const QString path = bundlePath + QStringLiteral("/Contents/MacOS/") + *info->executable;
    // The execute permission is tested for the current user.
    const QFileInfo file(path);
    if (!file.isFile() || !file.isExecutable())
        return std::nullopt;
    return path;
}

bool launch(const QString& bundlePath)
{
    const std::optional<QString> executable = executableOf(bundlePath);
    // Without an executable nothing is started; otherwise the bundle folder becomes the process's
    // working directory.
    return executable && QProcess::startDetached(*executable, {}, bundlePath);
}

}  // namespace BundleLauncher

/*
 * Formats the program's version and the kernel's release. appVersion() and shortVersion() split
 * the BRIMLET_VERSION literal set at build time, and osVersion() asks uname(); the rules
 * themselves are in functions that take their input as arguments.
 */
#include "Platform/BuildInfo.h"

#include <QRegularExpression>
#include <QStringList>
#include <sys/utsname.h>

namespace BuildInfo {

QString versionText(const std::optional<QString>& shortVersion, const std::optional<QString>& build)
{
    const QString version = shortVersion && !shortVersion->isEmpty() ? *shortVersion : QStringLiteral("0.0");
    const QString number = build && !build->isEmpty() ? *build : QStringLiteral("0");
    return version + QStringLiteral(" (") + number + QLatin1Char(')');
}

std::pair<std::optional<QString>, std::optional<QString>> splitVersion(const QString& version)
{
    QStringList parts = version.split(QLatin1Char('.'));
    // Splitting an empty text still yields one empty part, which would otherwise be returned as a
    // present but empty version.
    if (version.isEmpty())
        return {std::nullopt, std::nullopt};
    if (parts.size() <= 3)
        return {version, std::nullopt};
    const QString build = parts.takeLast();
    return {parts.join(QLatin1Char('.')), build};
}

std::optional<QString> shortVersion() { return splitVersion(QStringLiteral(BRIMLET_VERSION)).first; }

QString appVersion()
{
    const auto [version, build] = splitVersion(QStringLiteral(BRIMLET_VERSION));
    return versionText(version, build);
}

QString osVersionText(const QString& kernelRelease)
{
    // The later groups are optional, so "6.1-rc2" gives 6, 1 and 0, and text that does not start
    // with a digit gives three zeros.
    static const QRegularExpression leading(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch match = leading.match(kernelRelease);
    QStringList numbers;
    for (int group = 1; group <= 3; ++group) {
        // Through an integer, so "06" reads 6.
        const QString digits = match.captured(group);
        numbers << QString::number(digits.isEmpty() ? 0 : digits.toULongLong());
    }
    return QStringLiteral("Linux ") + numbers.join(QLatin1Char('.'));
}

QString osVersion()
{
    utsname name{};
    // A failed call still yields a text, "Linux 0.0.0".
    if (uname(&name) != 0)
        return osVersionText({});
    return osVersionText(QString::fromLocal8Bit(name.release));
}

}  // namespace BuildInfo

/*
 * Starts crash reporting only if it has not started yet, the preference does not forbid it and the
 * endpoint is usable, checked in that order. The stored options are themselves the started state,
 * so a refused attempt may be repeated later.
 */
#include "Platform/CrashReporter.h"

#include "Services/AppLog.h"

#include <QRegularExpression>

bool CrashReporter::isUsableEndpoint(const QString& endpoint)
{
    static const QRegularExpression unexpanded(
        QStringLiteral("^(\\$\\(\\w+\\)|\\$\\{\\w+\\}|@\\w+@)\\z"));
    const QString trimmed = endpoint.trimmed();
    return !trimmed.isEmpty() && !unexpanded.match(trimmed).hasMatch();
}

bool CrashReporter::configure(const Defaults& defaults, const QString& endpoint, const std::optional<QString>& shortVersion)
{
    if (m_options)
        return false;  // at most once per run
    // The optional is empty for a missing or non-boolean value and then compares unequal to false,
    // so reporting goes on.
    if (defaults.boolean(QStringLiteral("tk:crashReporting")) == false) {
        AppLog::info(logCategory, QStringLiteral("crash reporting disabled by preference"));
        return false;
    }
    if (!isUsableEndpoint(endpoint))
        return false;
    Options options{endpoint.trimmed(), false, std::nullopt};
    if (shortVersion)
        options.release = QStringLiteral("brimlet@") + *shortVersion;
    m_options = options;
    AppLog::info(logCategory, QStringLiteral("crash reporting enabled"));
    return true;
}
